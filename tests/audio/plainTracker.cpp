// The pitch tracker as it was before the fast path: the whole matrix of
// pitch functions by the direct sums (wave2pfMat), candidate lists of
// PPCITEMs and the direct path search (A2pitchByDp). The oracle that the
// fast tracker must match bit for bit.
#include "plainTracker.h"

#include <cstdlib>
#include <vector>

#include "plainMedian.h"

namespace plain {

namespace {

const double PF_SCALE = 1;  // score scale factor s of the double instance
using audio_detail::SOURCE;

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

// Steps 4 to 14 of a pass over the normalised matrix pfMat. With
// weightInPlace, step 6 scales pfMat by the clarity as a pass does; without,
// pfMat stays as it is (it serves a later pass) and the scaling is applied to
// a copy of each column when it is read; the clarity used goes to weights.
int trackOnMatrix(int* wave, int waveLen, PTPARAM& prm, int frameNum, double* pfMat, bool weightInPlace,
                  std::vector<double>& weights, double* pitch, double* clarity, int* period) {
  const double s = PF_SCALE;
  const int pfLen = prm.pfLen;
  for (int i = 0; i < frameNum; i++) pitch[i] = 0;

  // 4. plausible period range
  periodBounds(prm, prm.minPeriod, prm.maxPeriod);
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
  if (prm.useVolThreshold) {
    std::vector<char> marked = audio_detail::speechFrames(wave, waveLen, prm, frameNum);
    for (int i = 0; i < frameNum; i++)
      if (!marked[i]) pitch[i] = 0;
  }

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
  if (prm.medianFilterOrder > 2) plainMedianFilter(pitch, frameNum, prm.medianFilterOrder);

  // 13. leading and trailing zeros
  int n = prm.cutLeadingTrailingZero ? audio_detail::cutLeadingTrailingZeros(pitch, frameNum) : frameNum;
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

int plainPtByDpOverPfOnce(int* wave, int waveLen, PTPARAM& prm, double* pitch, double* clarity, double* pfMat,
                     int* period) {
  cAudio audio;
  audio_detail::checkPtParam(prm, "ptByDpOverPfOnce");
  int frameNum = audio.getFrameNum2(waveLen, prm.frameSize, prm.overlap);
  std::vector<double> scratch, weights;
  double* mat = matrixOrScratch(pfMat, scratch, prm, frameNum);
  normalisedPfMat(wave, waveLen, prm, frameNum, pitch, mat);
  return trackOnMatrix(wave, waveLen, prm, frameNum, mat, true, weights, pitch, clarity, period);
}

int plainPtByDpOverPfTwice(int* wave, int waveLen, PTPARAM& prm, double* pitch, double* clarity, double* pfMat,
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

}  // namespace plain
