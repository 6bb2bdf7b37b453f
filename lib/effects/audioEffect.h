// audioEffect: delay-line effects over a signal of doubles: a multi-tap
// delay line, a universal comb filter and a feedback comb filter with a
// one-pole lowpass in its feedback path.
//
// Each routine writes n output samples into y and reads x only (y may be x).
// Its delay lines are zeroed at the start of every call, so samples before
// the start of the signal count as 0, and are freed before it returns.
#ifndef VOXKIT_AUDIOEFFECT_H
#define VOXKIT_AUDIOEFFECT_H

// Multi-tap delay line. Tap j lies at D_j = delay[0] + ... + delay[j]
// samples. The caller owns both arrays; delay[0] >= 1, the others >= 0.
struct TDL_PRM {
  int tapNum;     // number of taps
  int* delay;     // tapNum steps, each counted from the tap before
  double* gain;   // tapNum weights
};

// Universal comb filter on a delay line of `delay` samples (at least 1).
struct UNICOMB_PRM {
  int delay;      // M
  double bl;      // blend: weight of the line's input v[n]
  double fb;      // feedback
  double ff;      // feed-forward: weight of the line's output v[n - M]
};

// Feedback comb filter of `delay` samples (at least 1), lowpass a, gain g.
struct LPCOMB_PRM {
  int delay;      // M
  double a;       // one-pole lowpass coefficient in the feedback path
  double g;       // feedback gain
};

// y[n] = sum over taps j of gain[j] x[n - D_j]: delayed copies only, the
// undelayed input is never part of the output.
void tapDelayLine(const double* x, int n, double* y, const TDL_PRM& prm);
// v[n] = x[n] + fb v[n - M]; y[n] = bl v[n] + ff v[n - M].
void uniComb(const double* x, int n, double* y, const UNICOMB_PRM& prm);
// y[n] = x[n - M] + g w[n - M]; w[n] = y[n] + a w[n - 1].
void lpComb(const double* x, int n, double* y, const LPCOMB_PRM& prm);

#endif
