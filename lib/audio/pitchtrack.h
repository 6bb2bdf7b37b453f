// Pitch tracking by dynamic programming over per-frame pitch functions.
// Part of the audio library; callers include audio.h.
#ifndef VOXKIT_AUDIO_PITCHTRACK_H
#define VOXKIT_AUDIO_PITCHTRACK_H

#include <vector>

#include "audio.h"

// The plausible periods in samples, lo .. hi: those of maxPitch and minPitch.
inline void periodBounds(const PTPARAM& prm, int& lo, int& hi) {
  cAudio audio;
  lo = myRound((float)prm.fs / audio.pitch2freq(prm.maxPitch));
  hi = myRound((float)prm.fs / audio.pitch2freq(prm.minPitch));
}

// Candidate lags of one pitch function (room for pfLen ints in ppc); returns
// their count. Lag 0 is never a candidate.
template <class T>
int pf2ppc(const T* pf, int pfLen, PTPARAM& prm, int* ppc) {
  // 1. local optima, or every lag
  int count;
  if (prm.dpUseLocalOptim == 1) {
    if (prm.pfType == AMDF) {
      count = vecLocalMin(pf, pfLen, ppc);
    } else if (prm.pfType == ACF) {
      count = vecLocalMax(pf, pfLen, ppc);
    } else {
      myExitf("Unknown ptParam.pfType=%d (line %d of file %s)", (int)prm.pfType, 694, audio_detail::SOURCE);
    }
  } else {
    count = pfLen > 0 ? pfLen : 0;
    for (int i = 0; i < count; i++) ppc[i] = i;
  }
  // 2. lags outside the plausible range become 0
  int lo, hi;
  periodBounds(prm, lo, hi);
  for (int i = 0; i < count; i++)
    if (ppc[i] < lo || ppc[i] > hi) ppc[i] = 0;
  // 3. squeeze out the zeros
  return packNonZeroElement(ppc, count);
}

// Best candidate path over frameNum consecutive candidate lists (each with
// ppcLen > 0): writes bestPeriod of each list and frameNum pitch values.
void A2pitchByDp(STRUCT_A* A, int frameNum, PTPARAM& prm, double* pitch);

// One tracking pass over integer samples; returns the number of valid pitch
// values at the start of pitch. clarity, pfMat and period may be null.
// Writes prm.minPeriod and prm.maxPeriod. Without pfMat no matrix is kept:
// the pitch functions are computed a few frames at a time as the pass reads
// them (again for a second pass), and of each frame the path search keeps
// only its candidate lags and a 16-bit back-pointer per candidate.
int ptByDpOverPfOnce(int* wave, int waveLen, PTPARAM& prm, double* pitch, double* clarity, double* pfMat,
                     int* period);
// Two passes, the second around the median pitch of the first (skipped when
// the first finds no pitch). Also writes prm.minPitch and prm.maxPitch.
int ptByDpOverPfTwice(int* wave, int waveLen, PTPARAM& prm, double* pitch, double* clarity, double* pfMat,
                      int* period);
// Entry point of the tracker: ptByDpOverPfTwice.
int ptByDpOverPf(int* wave, int waveLen, PTPARAM& prm, double* pitch, double* clarity, double* pfMat,
                 int* period);
namespace audio_detail {
// Step 10 of a pass: marks of the frames inside the speech segments found
// by volume (warns when there is none); the others get pitch 0.
std::vector<char> speechFrames(int* wave, int waveLen, const PTPARAM& prm, int frameNum);
// Step 13 of a pass: moves the pitch from the first to the last non-zero
// value to the front; returns their count.
int cutLeadingTrailingZeros(double* pitch, int frameNum);
}  // namespace audio_detail

// Median of the non-zero values among pitch[0 .. n-1]; 0 when there is none.
double getPitchMedian(double* pitch, int n);

#endif
