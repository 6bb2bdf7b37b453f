#include "audioEffect.h"

#include <cstddef>
#include <vector>

void tapDelayLine(const double* x, int n, double* y, const TDL_PRM& prm) {
  long long ringLen = 0;
  for (int j = 0; j < prm.tapNum; j++) ringLen += prm.delay[j];
  std::vector<double> ring(static_cast<std::size_t>(ringLen), 0.0);
  long long p = -1;
  for (int i = 0; i < n; i++) {
    const double input = x[i];
    // 1. the write position advances, wrapping to 0
    if (++p == ringLen) p = 0;
    // 2. each tap in order steps its read position back by its own delay
    double out = 0.0;
    long long r = p;
    for (int j = 0; j < prm.tapNum; j++) {
      r -= prm.delay[j];
      if (r < 0) r += ringLen;
      out += prm.gain[j] * ring[r];
    }
    y[i] = out;
    // 3. only then the input is stored: the last tap read x[n - L] there
    ring[p] = input;
  }
}

void uniComb(const double* x, int n, double* y, const UNICOMB_PRM& prm) {
  std::vector<double> ring(static_cast<std::size_t>(prm.delay), 0.0);
  int p = 0;
  for (int i = 0; i < n; i++) {
    const double d = ring[p];  // v[n - M]
    const double v = x[i] + prm.fb * d;
    y[i] = prm.bl * v + prm.ff * d;
    ring[p] = v;
    if (++p == prm.delay) p = 0;
  }
}

void lpComb(const double* x, int n, double* y, const LPCOMB_PRM& prm) {
  const int m = prm.delay;
  std::vector<double> pastX(static_cast<std::size_t>(m), 0.0);
  std::vector<double> pastW(static_cast<std::size_t>(m), 0.0);
  int p = 0;
  for (int i = 0; i < n; i++) {
    const double w1 = pastW[p == 0 ? m - 1 : p - 1];  // w[n - 1]
    const double xM = pastX[p];                        // x[n - M]
    const double wM = pastW[p];                        // w[n - M]
    const double input = x[i];
    const double out = xM + prm.g * wM;
    pastX[p] = input;
    pastW[p] = out + prm.a * w1;
    y[i] = out;
    if (++p == m) p = 0;
  }
}
