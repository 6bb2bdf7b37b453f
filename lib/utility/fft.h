// Complex FFT.
#ifndef VOXKIT_UTILITY_FFT_H
#define VOXKIT_UTILITY_FFT_H

#include <cmath>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "fatal.h"
#include "hostio.h"

// Length of the transform of n values: the smallest power of two that is at
// least n and at least 2. n < 1 and n > 2^30 are fatal.
inline long long fftLength(int n) {
  if (n < 1 || n > (1 << 30))
    utility_detail::fatalAt("fftComplex needs a length from 1 to 2^30, n=" + std::to_string(n), 434);
  long long N = 2;
  while (N < n) N *= 2;
  return N;
}

// The place after j in bit-reversed counting over N places (N a power of
// two): as i counts 0, 1, 2, ..., j counts 0, N/2, N/4, 3N/4, ...
inline long long nextBitReversed(long long j, long long N) {
  long long k = N / 2;
  while (k >= 1 && k <= j) {
    j -= k;
    k /= 2;
  }
  return j + k;
}

// The twiddle factors of an N-point transform, computed once for any number
// of transforms. Butterfly j of the stage of length L takes the angle
// a = j * (2 pi / L) and cos a, sin a, cos 3a, sin 3a, in T. Since 2 pi / L
// is 2 pi / N times the power of two N / L, that angle is the same number,
// rounded once, as the angle of butterfly j N / L of the first stage: one
// table of the first stage's N / 4 butterflies serves every stage.
template <class T>
class FftFactors {
  static_assert(std::is_floating_point<T>::value, "FftFactors hold float or double");

 public:
  // N: a power of two from 2 to 2^30.
  explicit FftFactors(long long N) : N_(N), table_(static_cast<size_t>(N)) {
    // The float instance uses the float nearest to 2 pi.
    const T twoPi =
        std::is_same<T, float>::value ? static_cast<T>(6.2831853071795864769) : static_cast<T>(6.28318530717958);
    const T e = twoPi / static_cast<T>(N);
    for (long long j = 0; j < N / 4; j++) {
      const T a = static_cast<T>(j) * e;
      T* f = &table_[4 * static_cast<size_t>(j)];
      f[0] = std::cos(a);
      f[1] = std::sin(a);
      f[2] = std::cos(3 * a);
      f[3] = std::sin(3 * a);
    }
  }
  long long size() const { return N_; }
  // cc1, ss1, cc3, ss3 of butterfly j (< L / 4) of the stage of length L.
  const T* at(long long L, long long j) const { return &table_[4 * static_cast<size_t>(j * (N_ / L))]; }

 private:
  long long N_;
  std::vector<T> table_;
};

// In-place, unscaled forward transform X[k] = sum x[t] e^(-2 pi i t k / N) of
// re + i im, in natural order, by split-radix decimation in frequency, with
// the factors of N = fftLength(n) (fatal when they are for another length).
// The arrays must hold N elements; re, im [n..N-1] are zeroed first.
template <class T>
void fftComplex(T* x, T* y, int n, const FftFactors<T>& factors) {
  // 1. Transform length, zero padding.
  const long long N = fftLength(n);
  if (factors.size() != N)
    utility_detail::fatalAt("fftComplex: factors for " + std::to_string(factors.size()) + " points, n=" +
                                std::to_string(n),
                            60);
  if (N != n) {
    for (long long i = n; i < N; i++) x[i] = y[i] = 0;
    mexPrintf("\nuse %d point fft", static_cast<int>(N));
  }

  // 2. L-shaped butterflies for L = N, N/2, ..., 4.
  for (long long L = N; L >= 4; L /= 2) {
    long long Q = L / 4;
    for (long long j = 0; j < Q; j++) {
      const T* f = factors.at(L, j);
      const T cc1 = f[0], ss1 = f[1], cc3 = f[2], ss3 = f[3];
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
  for (long long i = 0, j = 0; i < N - 1; i++, j = nextBitReversed(j, N)) {
    if (i < j) {
      std::swap(x[i], x[j]);
      std::swap(y[i], y[j]);
    }
  }
}

// The same for a single transform: its factors are computed for this call.
template <class T>
void fftComplex(T* x, T* y, int n) {
  fftComplex(x, y, n, FftFactors<T>(fftLength(n)));
}

#endif
