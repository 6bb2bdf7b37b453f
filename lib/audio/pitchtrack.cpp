// Pitch tracking by dynamic programming over per-frame pitch functions.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "audio.h"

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

namespace {

const double PF_SCALE = 1;  // score scale factor s of the double instance

// Frees the candidate arrays of a pass.
struct CandidateLists {
  std::vector<STRUCT_A> A;
  explicit CandidateLists(int frameNum) : A(frameNum > 0 ? frameNum : 0) {
    for (STRUCT_A& a : A) {
      a.ppcLen = 0;
      a.bestPeriod = -1;
      a.ppc = NULL;
    }
  }
  ~CandidateLists() {
    for (STRUCT_A& a : A) std::free(a.ppc);
  }
  CandidateLists(const CandidateLists&) = delete;
  CandidateLists& operator=(const CandidateLists&) = delete;
};

// Steps 1 to 3 of a pass: no pitch yet; the pitch-function matrix of the
// wave, scaled to a largest magnitude of 2^20 (left as it is when that
// magnitude is 0, as for silence).
void normalisedPfMat(int* wave, int waveLen, PTPARAM& prm, int frameNum, double* pitch, double* pfMat) {
  for (int i = 0; i < frameNum; i++) pitch[i] = 0;
  int method = prm.pfType == AMDF ? 2 : prm.pfType == ACF ? 1 : 3;
  wave2pfMat(wave, waveLen, prm.frameSize, prm.overlap, prm.pfLen, prm.pfType, method, pfMat);
  double m = 0;
  for (int i = 0; i < frameNum; i++) {
    double columnMax = vecMaxAbs(pfMat + (size_t)i * prm.pfLen, prm.pfLen);
    if (columnMax > m) m = columnMax;
  }
  if (m > 0) {
    size_t size = (size_t)prm.pfLen * frameNum;
    for (size_t k = 0; k < size; k++) pfMat[k] = 1048576.0 * pfMat[k] / m;
  }
}

// Step 10: frames outside the speech segments found by volume get pitch 0.
void gateByVolume(int* wave, int waveLen, PTPARAM& prm, int frameNum, double* pitch) {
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
  for (int i = 0; i < frameNum; i++)
    if (!marked[i]) pitch[i] = 0;
}

// Steps 4 to 14 of a pass over the normalised matrix pfMat. With
// weightInPlace, step 6 scales pfMat by the clarity as a pass does; without,
// pfMat stays as it is (it serves a later pass) and the scaling is applied to
// a copy of each column when it is read; the clarity used goes to weights.
int trackOnMatrix(int* wave, int waveLen, PTPARAM& prm, int frameNum, double* pfMat, bool weightInPlace,
                  std::vector<double>& weights, double* pitch, double* clarity, int* period) {
  cAudio audio;
  const double s = PF_SCALE;
  const int pfLen = prm.pfLen;
  for (int i = 0; i < frameNum; i++) pitch[i] = 0;

  // 4. plausible period range
  prm.minPeriod = myRound((float)prm.fs / audio.pitch2freq(prm.maxPitch));
  prm.maxPeriod = myRound((float)prm.fs / audio.pitch2freq(prm.minPitch));
  if (prm.maxPeriod >= pfLen - 1) prm.maxPeriod = pfLen - 1;

  // 5. clarity of every frame
  std::vector<double> clarityScratch;
  double* clarityOut = clarity;
  if (clarityOut == NULL && (prm.pfWeightedByClarity || prm.useClarityThreshold)) {
    clarityScratch.assign(frameNum, 0.0);
    clarityOut = clarityScratch.data();
  }
  if (clarity != NULL || prm.pfWeightedByClarity) {
    for (int i = 0; i < frameNum; i++) {
      pf2pitchClarity(pfMat + (size_t)i * pfLen, pfLen, prm, &clarityOut[i]);
      if (clarityOut[i] > 1) mexPrintf("i=%d/%d: clarity=%g\n", i, frameNum, clarityOut[i]);
    }
  }

  // 6. weighting by clarity
  const bool weighted = prm.pfWeightedByClarity != 0;
  if (weighted) {
    weights.assign(clarityOut, clarityOut + frameNum);
    if (weightInPlace)
      for (int i = 0; i < frameNum; i++) {
        double* column = pfMat + (size_t)i * pfLen;
        for (int j = 0; j < pfLen; j++) column[j] = column[j] * weights[i] / s;
      }
  }
  const bool weightOnRead = weighted && !weightInPlace;
  auto value = [&](int i, int lag) {
    double v = pfMat[(size_t)i * pfLen + lag];
    return weightOnRead ? v * weights[i] / s : v;
  };

  // 7. candidates of every frame
  CandidateLists lists(frameNum);
  STRUCT_A* A = lists.A.data();
  std::vector<int> lags(pfLen);
  std::vector<double> columnCopy(weightOnRead ? pfLen : 0);
  for (int i = 0; i < frameNum; i++) {
    const double* column = pfMat + (size_t)i * pfLen;
    if (weightOnRead) {
      for (int j = 0; j < pfLen; j++) columnCopy[j] = value(i, j);
      column = columnCopy.data();
    }
    int count = pf2ppc(column, pfLen, prm, lags.data());
    A[i].ppcLen = count;
    A[i].bestPeriod = -1;
    A[i].ppc = (PPCITEM*)std::malloc(sizeof(PPCITEM) * (count > 0 ? count : 1));
    if (A[i].ppc == NULL) myExitf("Out of memory for the candidates of frame %d (line %d of file %s)", i, 239, SOURCE);
    for (int c = 0; c < count; c++) {
      A[i].ppc[c].period = lags[c];
      A[i].ppc[c].pfValue = column[lags[c]];
      A[i].ppc[c].prevIndex = -1;
      A[i].ppc[c].totalDist = 0;
    }
  }

  // 8. path search over each run of frames with candidates
  int i = 0;
  while (i < frameNum - 1) {
    while (i < frameNum - 1 && A[i].ppcLen == 0) i++;
    if (i >= frameNum - 1) break;
    int start = i;
    while (i < frameNum && A[i].ppcLen > 0) i++;
    A2pitchByDp(A + start, i - start, prm, pitch + start);
  }

  // 9. chosen lags
  if (period != NULL)
    for (int k = 0; k < frameNum; k++) period[k] = A[k].bestPeriod;

  // 10. volume gate
  if (prm.useVolThreshold) gateByVolume(wave, waveLen, prm, frameNum, pitch);

  // 11. clarity gate
  if (prm.useClarityThreshold && frameNum > 0) {
    for (int k = 0; k < frameNum; k++) {
      double c = 0;
      if (A[k].bestPeriod != -1 && value(k, 0) != 0) {
        c = s * value(k, A[k].bestPeriod) / value(k, 0);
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
  int n = frameNum;
  if (prm.cutLeadingTrailingZero) {
    int first = 0;
    while (first < frameNum && pitch[first] == 0) first++;
    int last = frameNum - 1;
    while (last >= 0 && pitch[last] == 0) last--;
    n = last - first + 1;
    if (n < 0) n = 0;
    for (int k = 0; k < n; k++) pitch[k] = pitch[first + k];
  }
  // 14. the candidate lists and scratch arrays go with their owners
  return n;
}

// Scratch for a matrix the caller did not ask for.
double* matrixOrScratch(double* pfMat, std::vector<double>& scratch, const PTPARAM& prm, int frameNum) {
  if (pfMat != NULL) return pfMat;
  scratch.assign((size_t)prm.pfLen * frameNum, 0.0);
  return scratch.data();
}

}  // namespace

int ptByDpOverPfOnce(int* wave, int waveLen, PTPARAM& prm, double* pitch, double* clarity, double* pfMat,
                     int* period) {
  cAudio audio;
  audio_detail::checkPtParam(prm, "ptByDpOverPfOnce");
  int frameNum = audio.getFrameNum2(waveLen, prm.frameSize, prm.overlap);
  std::vector<double> scratch, weights;
  double* mat = matrixOrScratch(pfMat, scratch, prm, frameNum);
  normalisedPfMat(wave, waveLen, prm, frameNum, pitch, mat);
  return trackOnMatrix(wave, waveLen, prm, frameNum, mat, true, weights, pitch, clarity, period);
}

int ptByDpOverPfTwice(int* wave, int waveLen, PTPARAM& prm, double* pitch, double* clarity, double* pfMat,
                      int* period) {
  cAudio audio;
  audio_detail::checkPtParam(prm, "ptByDpOverPfTwice");
  int frameNum = audio.getFrameNum2(waveLen, prm.frameSize, prm.overlap);
  // both passes read the same normalised matrix, so it is computed once
  std::vector<double> scratch, weights;
  double* mat = matrixOrScratch(pfMat, scratch, prm, frameNum);
  normalisedPfMat(wave, waveLen, prm, frameNum, pitch, mat);
  // 1. first pass
  int n = trackOnMatrix(wave, waveLen, prm, frameNum, mat, false, weights, pitch, clarity, period);
  // 2. median pitch; without any pitch the first pass stands
  bool voiced = false;
  for (int i = 0; i < n; i++)
    if (pitch[i] != 0) voiced = true;
  if (!voiced) {
    if (prm.pfWeightedByClarity && pfMat != NULL)
      for (int i = 0; i < frameNum; i++)
        for (int j = 0; j < prm.pfLen; j++) {
          double& v = mat[(size_t)i * prm.pfLen + j];
          v = v * weights[i] / PF_SCALE;
        }
    return n;
  }
  float med = (float)getPitchMedian(pitch, n);
  // 3. search band around the median
  prm.minPitch = med - 0.5f * prm.pitchRangeMax;
  prm.maxPitch = med + 0.5f * prm.pitchRangeMax;
  // 4. second pass
  return trackOnMatrix(wave, waveLen, prm, frameNum, mat, true, weights, pitch, clarity, period);
}

int ptByDpOverPf(int* wave, int waveLen, PTPARAM& prm, double* pitch, double* clarity, double* pfMat,
                 int* period) {
  return ptByDpOverPfTwice(wave, waveLen, prm, pitch, clarity, pfMat, period);
}
