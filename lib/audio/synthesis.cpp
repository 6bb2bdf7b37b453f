// Tones from a pitch contour or a note list, and a pitch vector from notes.
#include <cmath>
#include <vector>

#include "audio.h"

int tonePeriod(double pitch, int fs) {
  cAudio audio;
  if (pitch == 0) return 0;
  return audio.myRound2((float)(fs / (440 * std::pow(2.0, (pitch - 69) / 12))));
}

namespace {

// Fills out with whole periods: frame f covers the samples from start[f]
// on and has period[f] (0 or less: silence). A period that begins in a frame
// keeps that frame's period to its end; one that would pass outLen is left
// out, and the rest stays 0.
void wholePeriods(const std::vector<int>& period, const std::vector<int>& start, double* out, int outLen) {
  const int n = (int)period.size();
  // 1. Silence everywhere.
  for (int i = 0; i < outLen; i++) out[i] = 0;
  if (n == 0) return;
  long long s = 0;
  while (s < outLen) {
    // 2. The frame of s: the last frame whose start is not above s (of
    // frames with equal starts, the last, so that silence always advances).
    int f = sortedSlotLookup(start.data(), n, (int)s) - 1;
    if (f < 0) f = 0;
    while (f + 1 < n && start[f + 1] <= s) f++;
    const long long P = period[f];
    if (P > 0) {
      // 3. One whole period, or the end of the synthesis.
      if (s + P - 1 > outLen - 1) break;
      for (long long j = 0; j < P; j++) out[s + j] = 0.8 * std::sin(6.28318530717958 / P * j);
      s += P;
    } else {
      // 4. Silence up to the next frame's start.
      long long end = f + 1 < n ? start[f + 1] : outLen;
      if (end > outLen) end = outLen;
      for (; s < end; s++) out[s] = 0;
    }
  }
}

// floor of a non-negative double as an int, at most INT_MAX.
int floorToInt(double x) {
  if (!(x > 0)) return 0;
  if (x >= 2147483647.0) return INT_MAX;
  return (int)std::floor(x);
}

}  // namespace

void cAudio::pitch2wave(double* pitch, int n, double pitchRate, int fs, double* out, int outLen) {
  std::vector<int> period(n > 0 ? n : 0), start(n > 0 ? n : 0);
  for (int i = 0; i < n; i++) {
    period[i] = tonePeriod(pitch[i], fs);
    start[i] = myRound2((float)(((float)i * (float)fs) / pitchRate));
  }
  wholePeriods(period, start, out, outLen);
}

void cAudio::note2wave(double* notePitch, int n, double* noteDuration, int fs, double* out, int outLen) {
  std::vector<int> period(n > 0 ? n : 0), start(n > 0 ? n : 0);
  double cum = 0;
  for (int i = 0; i < n; i++) {
    period[i] = tonePeriod(notePitch[i], fs);
    start[i] = floorToInt(fs * cum);
    cum += noteDuration[i];
  }
  wholePeriods(period, start, out, outLen);
}

void cAudio::note2pv(double* note, int noteLen, double timeStep, double* pv, int pvLen) {
  const int notes = noteLen > 0 ? noteLen / 2 : 0;
  double cum = 0;
  int current = -1;
  for (int i = 0; i < pvLen; i++) {
    // At most one note is taken per step; past the last note it continues.
    if (i * timeStep >= cum && current + 1 < notes) {
      current++;
      cum += note[2 * current + 1];
      mexPrintf("noteCumulatedTime=%f\n", cum);
    }
    pv[i] = current >= 0 ? note[2 * current] : 0;
  }
}
