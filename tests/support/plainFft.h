// The complex FFT as it was before its factors were cached: sines and
// cosines computed inside the loops on every transform. The oracle of
// fftComplex and of the transforms on SIMD lanes, which must give its bits.
#ifndef VOXKIT_PLAINFFT_H
#define VOXKIT_PLAINFFT_H

#include <cmath>
#include <string>
#include <type_traits>
#include <utility>

#include "utility.h"

template <class T>
void plainFftComplex(T* x, T* y, int n) {
  static_assert(std::is_floating_point<T>::value, "plainFftComplex works on float or double");
  if (n < 1 || n > (1 << 30))
    utility_detail::fatalAt("fftComplex needs a length from 1 to 2^30, n=" + std::to_string(n), 434);

  // 1. Transform length, zero padding.
  long long N = 2;
  while (N < n) N *= 2;
  if (N != n) {
    for (long long i = n; i < N; i++) x[i] = y[i] = 0;
    mexPrintf("\nuse %d point fft", static_cast<int>(N));
  }
  // The float instance uses the float nearest to 2 pi.
  const T twoPi =
      std::is_same<T, float>::value ? static_cast<T>(6.2831853071795864769) : static_cast<T>(6.28318530717958);

  // 2. L-shaped butterflies for L = N, N/2, ..., 4.
  for (long long L = N; L >= 4; L /= 2) {
    long long Q = L / 4;
    T e = twoPi / static_cast<T>(L);
    for (long long j = 0; j < Q; j++) {
      T a = static_cast<T>(j) * e;
      T cc1 = std::cos(a), ss1 = std::sin(a);
      T cc3 = std::cos(3 * a), ss3 = std::sin(3 * a);
      long long s = j, d = 2 * L;
      do {
        for (long long i0 = s; i0 < N - 1; i0 += d) {
          long long i1 = i0 + Q, i2 = i1 + Q, i3 = i2 + Q;
          T r1 = x[i0] - x[i2];
          x[i0] = x[i0] + x[i2];
          T r2 = x[i1] - x[i3];
          x[i1] = x[i1] + x[i3];
          T s1 = y[i0] - y[i2];
          y[i0] = y[i0] + y[i2];
          T s2 = y[i1] - y[i3];
          y[i1] = y[i1] + y[i3];
          T s3 = r1 - s2;
          r1 = r1 + s2;
          s2 = r2 - s1;
          r2 = r2 + s1;
          x[i2] = r1 * cc1 - s2 * ss1;
          y[i2] = -s2 * cc1 - r1 * ss1;
          x[i3] = s3 * cc3 + r2 * ss3;
          y[i3] = r2 * cc3 - s3 * ss3;
        }
        s = 2 * d - L + j;
        d = 4 * d;
      } while (s < N - 1);
    }
  }

  // 3. Length-2 butterflies.
  long long s = 0, d = 4;
  do {
    for (long long i0 = s; i0 <= N - 1; i0 += d) {
      T r1 = x[i0];
      x[i0] = r1 + x[i0 + 1];
      x[i0 + 1] = r1 - x[i0 + 1];
      r1 = y[i0];
      y[i0] = r1 + y[i0 + 1];
      y[i0 + 1] = r1 - y[i0 + 1];
    }
    s = 2 * d - 2;
    d = 4 * d;
  } while (s < N - 1);

  // 4. Bit reversal.
  for (long long i = 0, j = 0; i < N - 1; i++) {
    if (i < j) {
      std::swap(x[i], x[j]);
      std::swap(y[i], y[j]);
    }
    long long k = N / 2;
    while (k <= j) {
      j -= k;
      k /= 2;
    }
    j += k;
  }
}

#endif
