// Linear-interpolation resampling, a direct-form recursive filter and a
// feedback echo.
#include <climits>
#include <cmath>
#include <vector>

#include "audio.h"

using audio_detail::SOURCE;

long long waveResampleLength(long long n, long long fs1, long long fs2) {
  if (n < 1) return 0;
  return fs2 * (n - 1) / fs1 + 1;
}

namespace {

// The resampler over sample(k), the int sample k, writing whole numbers
// into out.
template <class Sample, class Out>
void resample(cAudio& audio, Sample sample, int n, int fs1, int fs2, Out* out, int outLen) {
  if (n < 1 || outLen < 1) return;
  // 1. Both ends are kept exactly.
  out[0] = sample(0);
  out[outLen - 1] = sample(n - 1);
  // 2. Interpolation between sample k and k + 1; a position that rounding
  // puts on the last sample takes it.
  for (int i = 1; i <= outLen - 2; i++) {
    const double p = (double)i * fs1 / fs2;
    if (!(p < n - 1)) {
      out[i] = sample(n - 1);
      continue;
    }
    const int k = (int)std::floor(p);
    const double f = p - k;
    out[i] = audio.myRound2((float)(f * sample(k + 1) + (1 - f) * sample(k)));
  }
}

}  // namespace

void cAudio::waveResample(int* in, int n, int fs1, int fs2, int* out, int outLen) {
  resample(*this, [in](int k) { return in[k]; }, n, fs1, fs2, out, outLen);
}

void cAudio::waveResample(const double* in, int n, int fs1, int fs2, double* out, int outLen) {
  resample(*this, [in](int k) { return myRound(in[k]); }, n, fs1, fs2, out, outLen);
}

void cAudio::filter(double* b, int nb, double* a, int na, double* x, int n) {
  // y in a work array, so x keeps the input until the end
  std::vector<double> y(n > 0 ? n : 0);
  filterInto(b, nb, a, na, x, y.data(), n);
  for (int i = 0; i < n; i++) x[i] = y[i];
}

namespace {

// The echo delay in samples, rounded half away from zero in double; n when
// it reaches n or more (no echo falls within the wave).
int echoDelay(int n, int fs, double delay) {
  const double samples = delay * fs;
  if (!(samples >= 0))
    myExitf("waveEcho: the delay must be 0 or more samples, delay*fs=%g (line %d of file %s)", samples, 54, SOURCE);
  const double d = std::floor(samples + 0.5);
  return d >= n ? n : (int)d;
}

}  // namespace

void cAudio::waveEcho(double* in, int n, int fs, double delay, double gain, double* out) {
  const int d = echoDelay(n, fs, delay);
  for (int t = 0; t < d; t++) out[t] = in[t];
  for (int t = d; t < n; t++) out[t] = in[t] + gain * out[t - d];
}

void cAudio::waveEcho(int* in, int n, int fs, double delay, double gain, int* out) {
  const int d = echoDelay(n, fs, delay);
  for (int t = 0; t < d; t++) out[t] = in[t];
  for (int t = d; t < n; t++) {
    // summed in 64 bits and kept within the int range
    const long long sum = (long long)in[t] + myRound2((float)(out[t - d] * gain));
    out[t] = sum > INT_MAX ? INT_MAX : sum < INT_MIN ? INT_MIN : (int)sum;
  }
}
