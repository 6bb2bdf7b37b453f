// Pitch tracking by dynamic programming over per-frame pitch functions.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "audio.h"
#include "pitchkernels.h"

using audio_detail::SOURCE;

float cAudio::pitch2freq(float pitch) {
  if (pitch <= 0) return 0;
  return (float)(440 * std::pow(2.0, (pitch - 69) / 12.0));
}

float cAudio::freq2pitch(float freq) {
  if (freq <= 0) return 0;
  return (float)(12 * std::log(freq / 440.0) / 0.69314718055995 + 69);
}

void cAudio::printA(STRUCT_A* A, int frameNum) {
  for (int i = 0; i < frameNum; i++) {
    mexPrintf("A[%d].ppcLen=%d\n", i, A[i].ppcLen);
    for (int j = 0; j < A[i].ppcLen; j++)
      mexPrintf("\tppc[%d]: pfValue=%d, totalDist=%d\n", j, (int)A[i].ppc[j].pfValue, (int)A[i].ppc[j].totalDist);
  }
}

void A2pitchByDp(STRUCT_A* A, int frameNum, PTPARAM& prm, double* pitch) {
  cAudio audio;
  const double s = 1;
  if (frameNum <= 0) return;
  for (int t = 0; t < frameNum; t++)
    if (A[t].ppcLen < 1)
      myExitf("A2pitchByDp: frame %d of the run has no candidate (line %d of file %s)", t, 35, SOURCE);
  // 1. pitch table in tenths of a semitone (zeros unless dpMethod is 2),
  //    long enough for every lag of the run
  int tableLen = prm.pfLen > 0 ? prm.pfLen : 0;
  for (int t = 0; t < frameNum; t++)
    for (int c = 0; c < A[t].ppcLen; c++)
      if (A[t].ppc[c].period + 1 > tableLen) tableLen = A[t].ppc[c].period + 1;
  std::vector<int> P(tableLen, 0);
  if (prm.dpMethod == 2)
    for (int lag = 1; lag < tableLen; lag++)
      P[lag] = myRound(audio.freq2pitch((float)prm.fs / (float)lag) * 10.0f);
  // 2. first frame
  for (int c = 0; c < A[0].ppcLen; c++) {
    A[0].ppc[c].totalDist = (double)prm.pfWeight * A[0].ppc[c].pfValue;
    A[0].ppc[c].prevIndex = -1;
  }
  // 3. best predecessor of every candidate
  for (int t = 1; t < frameNum; t++) {
    for (int c = 0; c < A[t].ppcLen; c++) {
      PPCITEM& cur = A[t].ppc[c];
      float best = 0;
      int bestIndex = 0;
      for (int p = 0; p < A[t - 1].ppcLen; p++) {
        const PPCITEM& prev = A[t - 1].ppc[p];
        long long d;
        if (prm.dpMethod == 1) d = std::llabs((long long)prev.period - cur.period);
        else d = std::llabs((long long)P[prev.period] - P[cur.period]);
        long long k = prm.dpPosDiffOrder == 1 ? d : d * d;
        float term = (float)k * prm.indexDiffWeight;
        float score;
        if (prm.pfType == AMDF) score = (float)(prev.totalDist + (double)term);
        else score = (float)(prev.totalDist - (double)term);
        bool better = prm.pfType == AMDF ? score < best : score > best;
        if (p == 0 || better) {
          best = score;
          bestIndex = p;
        }
      }
      cur.prevIndex = bestIndex;
      cur.totalDist = (double)best + (double)prm.pfWeight * cur.pfValue;
    }
  }
  // 4. end candidate
  STRUCT_A& last = A[frameNum - 1];
  int c = 0;
  float best = (float)last.ppc[0].totalDist;
  if (prm.pfType == AMDF) {
    for (int j = 1; j < last.ppcLen; j++)
      if (last.ppc[j].totalDist < best) {
        best = (float)last.ppc[j].totalDist;
        c = j;
      }
  } else if (prm.pfType == ACF) {
    for (int j = 1; j < last.ppcLen; j++)
      if (last.ppc[j].totalDist > best) {
        best = (float)last.ppc[j].totalDist;
        c = j;
      }
  } else {
    myExitf("Unknown ptParam.pfType=%d (line %d of file %s)", (int)prm.pfType, 872, SOURCE);
  }
  // 5. back-tracking
  for (int t = frameNum - 1; t >= 0; t--) {
    A[t].bestPeriod = A[t].ppc[c].period;
    c = A[t].ppc[c].prevIndex;
  }
  // 6. pitch of the chosen lags
  for (int t = 0; t < frameNum; t++)
    pitch[t] = (12 * std::log((double)prm.fs / A[t].bestPeriod / 440) / 0.69314718055995 + 69) * s;
}

double getPitchMedian(double* pitch, int n) {
  if (n <= 0) return 0;
  std::vector<double> copy(pitch, pitch + n);
  int count = packNonZeroElement(copy.data(), n);
  if (count == 0) return 0;
  return vecMedian(copy.data(), count);
}

namespace audio_detail {

std::vector<char> speechFrames(int* wave, int waveLen, const PTPARAM& prm, int frameNum) {
  cAudio audio;
  EPDPARAM epdPrm;
  audio.epdParamSet(prm.fs, epdPrm);
  int segmentNum = 0;
  SEGMENT* segment = audio.epdByVol(wave, waveLen, prm.fs, epdPrm, &segmentNum);
  if (segmentNum == 0) mexPrintf("Warning: Cannot find any segment after epdByVol! (line %d of file %s)", 1086, SOURCE);
  std::vector<char> marked(frameNum, 0);
  for (int k = 0; k < segmentNum; k++) {
    int first = audio.sample2frameIndex(audio.frame2sampleIndex(segment[k].begin, epdPrm.frameSize, epdPrm.overlap),
                                        prm.frameSize, prm.overlap);
    int last = audio.sample2frameIndex(audio.frame2sampleIndex(segment[k].end, epdPrm.frameSize, epdPrm.overlap),
                                       prm.frameSize, prm.overlap);
    if (first < 0) first = 0;
    if (last > frameNum - 1) last = frameNum - 1;
    for (int i = first; i <= last; i++) marked[i] = 1;
  }
  std::free(segment);
  return marked;
}

int cutLeadingTrailingZeros(double* pitch, int frameNum) {
  int first = 0;
  while (first < frameNum && pitch[first] == 0) first++;
  int last = frameNum - 1;
  while (last >= 0 && pitch[last] == 0) last--;
  int n = last - first + 1;
  if (n < 0) n = 0;
  for (int k = 0; k < n; k++) pitch[k] = pitch[first + k];
  return n;
}

}  // namespace audio_detail

namespace {

const double PF_SCALE = 1;  // score scale factor s of the double instance

// Steps 1 to 3 of a pass, one frame at a time: the pitch function of each
// frame scaled so that the largest magnitude over all frames is 2^20 (left as
// it is when that magnitude is 0, as for silence). With the caller's matrix
// every column is computed once and kept there; without, columns are
// computed again, a few frames at a time, whenever they are asked for.
// Either way the values are those of wave2pfMat and the plain scaling loop:
// the lag sums of integer samples are exact (pitchkernels), or taken from
// frame2acf and frame2amdf when they would not be.
class FrameColumns {
 public:
  static constexpr int kBatch = pitchkernels::FrameFft::kBatch;

  FrameColumns(int* wave, const PTPARAM& prm, int frameNum, double* pfMat)
      : wave_(wave), prm_(prm), frameNum_(frameNum), hop_(prm.frameSize - prm.overlap), pfMat_(pfMat),
        frame_(prm.frameSize), samples_((size_t)kBatch * prm.frameSize), cache_((size_t)kBatch * prm.pfLen),
        column_(prm.pfLen) {
    if (frameNum > 0 && prm.pfType != AMDF && prm.pfType != ACF)
      myExitf("Unknown pfType=%d (line %d of file %s)", (int)prm.pfType, 496, SOURCE);
    // The FFT pays when the direct sums are many.
    const int n = prm.frameSize, lags = std::min(prm.pfLen, n);
    const double direct = (double)lags * n - (double)lags * (lags - 1) / 2;
    if (prm.pfType == ACF && lags > 1) {
      fft_.reset(new pitchkernels::FrameFft(n, lags));
      if (direct < 3.0 * fft_->size() * fft_->stages()) fft_.reset();
    }
    // the largest magnitude; for the ACF that is the largest lag-0 sum
    for (int i = 0; i < frameNum; i++) {
      if (pfMat != NULL && i % kBatch == 0) {
        double* out[kBatch];
        for (int k = 0; k < kBatch; k++) out[k] = pfMat + (size_t)std::min(i + k, frameNum - 1) * prm.pfLen;
        raw(i, std::min(kBatch, frameNum - i), out);
      }
      double largest, energy;
      if (pfMat != NULL) {
        largest = vecMaxAbs(pfMat + (size_t)i * prm.pfLen, prm.pfLen);
      } else if (prm.pfType == ACF && samples(i, samples_.data(), &energy)) {
        largest = energy;
      } else {
        double* out = column_.data();
        raw(i, 1, &out);
        largest = vecMaxAbs(column_.data(), prm.pfLen);
      }
      if (largest > m_) m_ = largest;
    }
    if (pfMat != NULL && m_ > 0) {
      for (int i = 0; i < frameNum; i++) scale(pfMat + (size_t)i * prm.pfLen, pfMat + (size_t)i * prm.pfLen);
    }
  }

  // The scaled column of frame i; valid until the next call.
  double* column(int i) {
    if (pfMat_ != NULL) return pfMat_ + (size_t)i * prm_.pfLen;
    if (i < cached_ || i >= cached_ + kBatch) {
      cached_ = i;
      double* out[kBatch];
      for (int k = 0; k < kBatch; k++) out[k] = cache_.data() + (size_t)k * prm_.pfLen;
      raw(i, std::min(kBatch, frameNum_ - i), out);
    }
    scale(cache_.data() + (size_t)(i - cached_) * prm_.pfLen, column_.data());
    return column_.data();
  }

  // One scaled value of frame i.
  double value(int i, int lag) {
    if (pfMat_ != NULL) return pfMat_[(size_t)i * prm_.pfLen + lag];
    double v = rawValue(i, lag);
    return m_ > 0 ? 1048576.0 * v / m_ : v;
  }

 private:
  // 1048576 * v / m for each value of a column, when m > 0.
  void scale(const double* v, double* out) const {
    if (m_ > 0) pitchkernels::scaledCopy(v, prm_.pfLen, 1048576.0, m_, out);
    else if (out != v) std::copy(v, v + prm_.pfLen, out);
  }

  // The samples of frame i, less their mean for the ACF as frame2acf leaves
  // them, as doubles in out and their sum of squares in energy; whether the
  // lag sums of the frame are exact in double.
  bool samples(int i, double* out, double* energy) {
    const int n = prm_.frameSize;
    double peak = pitchkernels::frameSamples(wave_ + (size_t)i * hop_, n, prm_.pfType == ACF, out, energy);
    return pitchkernels::exactSums(n, prm_.pfType == ACF ? peak * peak : 2 * peak);
  }

  // The integer samples of frame i in frame_, as wave2pfMat copies them.
  void load(int i) {
    const int* x = wave_ + (size_t)i * hop_;
    std::copy(x, x + prm_.frameSize, frame_.begin());
  }

  // The pitch functions of frames i .. i+count-1 into out[0 .. count-1], as
  // wave2pfMat gives them: ACF method 1 with the mean removed, AMDF method 2.
  void raw(int i, int count, double* const* out) {
    const int n = prm_.frameSize, lags = prm_.pfLen;
    if (prm_.pfType == ACF) {
      const double* frames[kBatch];
      double* fftOut[kBatch];
      double energies[kBatch];
      bool exact[kBatch], done[kBatch];
      int batch = 0;
      for (int k = 0; k < count; k++) {
        double* x = samples_.data() + (size_t)k * n;
        exact[k] = samples(i + k, x, &energies[batch]);
        done[k] = false;
        if (exact[k] && fft_) {
          frames[batch] = x;
          fftOut[batch++] = out[k];
        }
      }
      bool fftDone[kBatch];
      if (batch > 0) fft_->lagProducts(frames, energies, batch, fftOut, fftDone);
      for (int k = 0, b = 0; k < count; k++) {
        if (exact[k] && fft_) done[k] = fftDone[b++];
        if (done[k]) {
          for (int j = n; j < lags; j++) out[k][j] = 0.0;
        } else if (exact[k]) {
          pitchkernels::lagProducts(samples_.data() + (size_t)k * n, n, lags, out[k]);
        } else {
          load(i + k);
          frame2acf(frame_.data(), n, out[k], lags, 1, 1);
        }
      }
      return;
    }
    for (int k = 0; k < count; k++) {
      double energy;
      if (!samples(i + k, samples_.data(), &energy)) {
        load(i + k);
        frame2amdf(frame_.data(), n, out[k], lags, 2);
        continue;
      }
      pitchkernels::lagAbsDiffs(samples_.data(), n, lags, out[k]);
      for (int j = 0; j < lags; j++) out[k][j] = out[k][j] / (double)(n - j);
    }
  }

  // One lag of the pitch function of frame i.
  double rawValue(int i, int lag) {
    const int n = prm_.frameSize;
    double energy;
    if (prm_.pfType == ACF && samples(i, samples_.data(), &energy))
      return lag < n ? pitchkernels::lagProduct(samples_.data(), n, lag) : 0.0;
    // the plain sums
    load(i);
    if (prm_.pfType == ACF) {
      int mean = vecMean(frame_.data(), n);
      for (int j = 0; j < n; j++) frame_[j] -= mean;
    }
    const int method = prm_.pfType == ACF ? 1 : 2;
    const int pairs = audio_detail::pairCount(n, lag, prm_.pfLen, method);
    long long sum = prm_.pfType == ACF ? vecInnerProduct<long long, int>(frame_.data(), frame_.data() + lag, pairs)
                                       : vecSumAbsDiff<long long, int>(frame_.data(), frame_.data() + lag, pairs);
    return audio_detail::lagValue<double>(sum, method, n - lag, "frame2acf");
  }

  int* wave_;
  const PTPARAM& prm_;
  int frameNum_;
  int hop_;
  double* pfMat_;
  double m_ = 0;
  int cached_ = -kBatch - 1;
  std::unique_ptr<pitchkernels::FrameFft> fft_;
  std::vector<int> frame_;
  std::vector<double> samples_, cache_, column_;
};

// Room for up to capacity whole numbers below limit, in 16 bits each when
// they fit; pages are touched only as the numbers come.
class IndexPool {
 public:
  IndexPool(size_t capacity, int limit)
      : narrow_(limit <= 65536), data_(utility_detail::largeAlloc(capacity * (narrow_ ? 2 : 4))) {}
  ~IndexPool() { std::free(data_); }
  IndexPool(const IndexPool&) = delete;
  IndexPool& operator=(const IndexPool&) = delete;
  void clear() { size_ = 0; }
  size_t size() const { return size_; }
  void push(int v) {
    if (narrow_) static_cast<uint16_t*>(data_)[size_++] = (uint16_t)v;
    else static_cast<int32_t*>(data_)[size_++] = v;
  }
  int operator[](size_t k) const {
    return narrow_ ? static_cast<const uint16_t*>(data_)[k] : static_cast<const int32_t*>(data_)[k];
  }

 private:
  bool narrow_;
  void* data_;
  size_t size_ = 0;
};

// What both passes of one tracking call share: the pools of the path search
// (a frame keeps at most pfLen candidates) and the frames inside speech
// segments, found once.
struct TrackMemory {
  TrackMemory(int frameNum, int pfLen)
      : back((size_t)frameNum * pfLen, pfLen), lags((size_t)frameNum * pfLen, pfLen) {}
  IndexPool back, lags;
  std::vector<char> speech;
  bool speechFound = false;
};

// Step 8 as the frames come: the path search over each run of frames with
// candidates (A2pitchByDp), keeping of each frame only its candidate lags
// (nothing when they are consecutive) and the index of each candidate's best
// predecessor, and of the last frame the totals.
class RunSearch {
 public:
  RunSearch(const PTPARAM& prm, int frameNum, TrackMemory& memory, double* pitch, std::vector<int>& bestPeriod)
      : prm_(prm), frameNum_(frameNum), pitch_(pitch), bestPeriod_(bestPeriod),
        step_(prm.dpPosDiffOrder != 1, prm.indexDiffWeight, prm.pfType != AMDF), lags_(memory.lags),
        back_(memory.back), lagStart_(frameNum), backStart_(frameNum), firstLag_(frameNum) {
    // pitch in tenths of a semitone for dpMethod 2; no jump cost for others
    cAudio audio;
    table_.assign(prm.pfLen, 0);
    if (prm.dpMethod == 2)
      for (int lag = 1; lag < prm.pfLen; lag++)
        table_[lag] = myRound(audio.freq2pitch((float)prm.fs / (float)lag) * 10.0f);
  }

  // Frame i with count candidate lags and its (weighted) pitch function.
  void frame(int i, const int* lags, int count, const double* column) {
    if (count == 0) {
      close();
      return;
    }
    const bool first = start_ < 0;
    if (first) {
      if (i >= frameNum_ - 1) return;  // a run is looked for only before the last frame
      start_ = i;
      lags_.clear();
      back_.clear();
    }
    last_ = i;
    // where the candidates are for the jump cost
    position_.resize(count);
    for (int c = 0; c < count; c++) position_[c] = prm_.dpMethod == 1 ? lags[c] : table_[lags[c]];
    total_.resize(count);
    if (first) {
      for (int c = 0; c < count; c++) total_[c] = (double)prm_.pfWeight * column[lags[c]];
    } else {
      index_.resize(count);
      score_.resize(count);
      step_.setPrevious(prevPosition_.data(), prevTotal_.data(), (int)prevPosition_.size());
      step_.search(position_.data(), count, index_.data(), score_.data());
      backStart_[i] = back_.size();
      for (int c = 0; c < count; c++) {
        back_.push(index_[c]);
        total_[c] = (double)score_[c] + (double)prm_.pfWeight * column[lags[c]];
      }
    }
    firstLag_[i] = lags[0];
    if (lags[count - 1] - lags[0] == count - 1) {
      lagStart_[i] = -1;  // consecutive lags
    } else {
      lagStart_[i] = (long long)lags_.size();
      for (int c = 0; c < count; c++) lags_.push(lags[c]);
    }
    prevPosition_.swap(position_);
    prevTotal_.swap(total_);
  }

  // Ends the open run, if any (after the last frame).
  void close() {
    if (start_ < 0) return;
    const std::vector<double>& total = prevTotal_;
    // 4. end candidate
    int c = 0;
    float best = (float)total[0];
    if (prm_.pfType == AMDF) {
      for (size_t j = 1; j < total.size(); j++)
        if (total[j] < best) {
          best = (float)total[j];
          c = (int)j;
        }
    } else if (prm_.pfType == ACF) {
      for (size_t j = 1; j < total.size(); j++)
        if (total[j] > best) {
          best = (float)total[j];
          c = (int)j;
        }
    } else {
      myExitf("Unknown ptParam.pfType=%d (line %d of file %s)", (int)prm_.pfType, 872, SOURCE);
    }
    // 5. back-tracking and 6. pitch of the chosen lags
    for (int t = last_; t >= start_; t--) {
      int lag = lagStart_[t] < 0 ? firstLag_[t] + c : lags_[(size_t)lagStart_[t] + c];
      bestPeriod_[t] = lag;
      pitch_[t] = (12 * std::log((double)prm_.fs / lag / 440) / 0.69314718055995 + 69) * PF_SCALE;
      if (t > start_) c = back_[backStart_[t] + c];
    }
    start_ = -1;
  }

 private:
  const PTPARAM& prm_;
  int frameNum_;
  double* pitch_;
  std::vector<int>& bestPeriod_;
  pitchkernels::PathStep step_;
  std::vector<int> table_;
  int start_ = -1, last_ = -1;
  IndexPool &lags_, &back_;
  std::vector<long long> lagStart_;
  std::vector<size_t> backStart_;
  std::vector<int> firstLag_;
  std::vector<int> position_, prevPosition_, index_;
  std::vector<double> total_, prevTotal_;
  std::vector<float> score_;
};

// Steps 4 to 13 of a pass over the scaled pitch functions of cols. When
// pfWeightedByClarity is set, each column is scaled by its frame's clarity as
// it is read (step 6), and the clarities used go to weights.
int trackPass(int* wave, int waveLen, PTPARAM& prm, int frameNum, FrameColumns& cols, TrackMemory& memory,
              std::vector<double>& weights, double* pitch, double* clarity, int* period) {
  const double s = PF_SCALE;
  const int pfLen = prm.pfLen;
  for (int i = 0; i < frameNum; i++) pitch[i] = 0;

  // 4. plausible period range
  periodBounds(prm, prm.minPeriod, prm.maxPeriod);
  if (prm.maxPeriod >= pfLen - 1) prm.maxPeriod = pfLen - 1;

  std::vector<double> clarityScratch;
  double* clarityOut = clarity;
  if (clarityOut == NULL && (prm.pfWeightedByClarity || prm.useClarityThreshold)) {
    clarityScratch.assign(frameNum, 0.0);
    clarityOut = clarityScratch.data();
  }
  const bool clarityWanted = clarity != NULL || prm.pfWeightedByClarity;
  const bool weighted = prm.pfWeightedByClarity != 0;
  if (weighted) weights.assign(frameNum, 0.0);
  std::vector<double> valueAtZero(prm.useClarityThreshold ? frameNum : 0);
  std::vector<int> bestPeriod(frameNum, -1);
  std::vector<double> weightedColumn(weighted ? pfLen : 0);
  std::vector<int> lags(pfLen);
  RunSearch runs(prm, frameNum, memory, pitch, bestPeriod);
  for (int i = 0; i < frameNum; i++) {
    double* column = cols.column(i);
    // 5. clarity
    if (clarityWanted) {
      pf2pitchClarity(column, pfLen, prm, &clarityOut[i]);
      if (clarityOut[i] > 1) mexPrintf("i=%d/%d: clarity=%g\n", i, frameNum, clarityOut[i]);
    }
    // 6. weighting by clarity
    if (weighted) {
      weights[i] = clarityOut[i];
      pitchkernels::scaledCopy(column, pfLen, weights[i], s, weightedColumn.data());  // column * weight / s
      column = weightedColumn.data();
    }
    if (prm.useClarityThreshold) valueAtZero[i] = column[0];
    // 7. candidates and 8. the path search over runs of frames with candidates
    int count = pf2ppc(column, pfLen, prm, lags.data());
    runs.frame(i, lags.data(), count, column);
  }
  runs.close();

  // 9. chosen lags
  if (period != NULL)
    for (int k = 0; k < frameNum; k++) period[k] = bestPeriod[k];

  // 10. volume gate
  if (prm.useVolThreshold) {
    if (!memory.speechFound) memory.speech = audio_detail::speechFrames(wave, waveLen, prm, frameNum);
    memory.speechFound = true;
    for (int i = 0; i < frameNum; i++)
      if (!memory.speech[i]) pitch[i] = 0;
  }

  // 11. clarity gate
  if (prm.useClarityThreshold && frameNum > 0) {
    for (int k = 0; k < frameNum; k++) {
      double c = 0;
      if (bestPeriod[k] != -1 && valueAtZero[k] != 0) {
        double atPeriod = cols.value(k, bestPeriod[k]);
        if (weighted) atPeriod = atPeriod * weights[k] / s;
        c = s * atPeriod / valueAtZero[k];
        if (c < 0 || c > s) c = 0;
      }
      clarityOut[k] = c;
    }
    double maxClarity = vecMax(clarityOut, frameNum);
    for (int k = 0; k < frameNum; k++)
      if (clarityOut[k] < prm.clarityRatio * maxClarity) pitch[k] = 0;
  }

  // 12. median filter
  if (prm.medianFilterOrder > 2) medianFilter(pitch, frameNum, prm.medianFilterOrder);

  // 13. leading and trailing zeros
  if (prm.cutLeadingTrailingZero) return audio_detail::cutLeadingTrailingZeros(pitch, frameNum);
  return frameNum;
}

// The caller's matrix scaled by the clarity weights of the last pass, as
// that pass leaves it.
void weightMatrix(double* pfMat, const PTPARAM& prm, int frameNum, const std::vector<double>& weights) {
  if (pfMat == NULL || !prm.pfWeightedByClarity) return;
  for (int i = 0; i < frameNum; i++) {
    double* column = pfMat + (size_t)i * prm.pfLen;
    pitchkernels::scaledCopy(column, prm.pfLen, weights[i], PF_SCALE, column);  // column * weight / s
  }
}

}  // namespace

int ptByDpOverPfOnce(int* wave, int waveLen, PTPARAM& prm, double* pitch, double* clarity, double* pfMat,
                     int* period) {
  cAudio audio;
  audio_detail::checkPtParam(prm, "ptByDpOverPfOnce");
  int frameNum = audio.getFrameNum2(waveLen, prm.frameSize, prm.overlap);
  for (int i = 0; i < frameNum; i++) pitch[i] = 0;
  FrameColumns cols(wave, prm, frameNum, pfMat);
  TrackMemory memory(frameNum, prm.pfLen);
  std::vector<double> weights;
  int n = trackPass(wave, waveLen, prm, frameNum, cols, memory, weights, pitch, clarity, period);
  weightMatrix(pfMat, prm, frameNum, weights);
  return n;
}

int ptByDpOverPfTwice(int* wave, int waveLen, PTPARAM& prm, double* pitch, double* clarity, double* pfMat,
                      int* period) {
  cAudio audio;
  audio_detail::checkPtParam(prm, "ptByDpOverPfTwice");
  int frameNum = audio.getFrameNum2(waveLen, prm.frameSize, prm.overlap);
  for (int i = 0; i < frameNum; i++) pitch[i] = 0;
  // both passes read the same scaled pitch functions
  FrameColumns cols(wave, prm, frameNum, pfMat);
  TrackMemory memory(frameNum, prm.pfLen);
  std::vector<double> weights;
  // 1. first pass
  int n = trackPass(wave, waveLen, prm, frameNum, cols, memory, weights, pitch, clarity, period);
  // 2. median pitch; without any pitch the first pass stands
  bool voiced = false;
  for (int i = 0; i < n; i++)
    if (pitch[i] != 0) voiced = true;
  if (voiced) {
    float med = (float)getPitchMedian(pitch, n);
    // 3. search band around the median
    prm.minPitch = med - 0.5f * prm.pitchRangeMax;
    prm.maxPitch = med + 0.5f * prm.pitchRangeMax;
    // 4. second pass
    n = trackPass(wave, waveLen, prm, frameNum, cols, memory, weights, pitch, clarity, period);
  }
  weightMatrix(pfMat, prm, frameNum, weights);
  return n;
}

int ptByDpOverPf(int* wave, int waveLen, PTPARAM& prm, double* pitch, double* clarity, double* pfMat,
                 int* period) {
  return ptByDpOverPfTwice(wave, waveLen, prm, pitch, clarity, pfMat, period);
}
