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
// rounded once, as the angle of butterfly j N / L of the first stage: the
// first stage's N / 4 butterflies are computed, every other stage copies
// every (N / L)-th of them. Each stage holds its factors one kind after the
// other, so that neighbouring butterflies find theirs side by side.
template <class T>
class FftFactors {
  static_assert(std::is_floating_point<T>::value, "FftFactors hold float or double");

 public:
  // N: a power of two from 2 to 2^30.
  explicit FftFactors(long long N) : N_(N), table_(N >= 4 ? static_cast<size_t>(2 * N - 4) : 0) {
    if (N < 4) return;
    // The float instance uses the float nearest to 2 pi.
    const T twoPi =
        std::is_same<T, float>::value ? static_cast<T>(6.2831853071795864769) : static_cast<T>(6.28318530717958);
    const T e = twoPi / static_cast<T>(N);
    const long long Q = N / 4;
    T* first = &table_[static_cast<size_t>(N - 4)];
    for (long long j = 0; j < Q; j++) {
      const T a = static_cast<T>(j) * e;
      first[j] = std::cos(a);
      first[Q + j] = std::sin(a);
      first[2 * Q + j] = std::cos(3 * a);
      first[3 * Q + j] = std::sin(3 * a);
    }
    for (long long L = N / 2; L >= 4; L /= 2) {
      T* f = &table_[static_cast<size_t>(L - 4)];
      const long long q = L / 4, step = N / L;
      for (int kind = 0; kind < 4; kind++)
        for (long long j = 0; j < q; j++) f[kind * q + j] = first[kind * Q + j * step];
    }
  }
  long long size() const { return N_; }
  // The factors of the stage of length L (4 <= L <= N), Q = L / 4 of each
  // kind: butterfly j's cc1, ss1, cc3, ss3 at j, Q + j, 2Q + j and 3Q + j.
  const T* stage(long long L) const { return &table_[static_cast<size_t>(L - 4)]; }

 private:
  long long N_;
  std::vector<T> table_;  // the stage of length L from L - 4 on
};

namespace fft_detail {
// The zero padding of places n .. N-1 and steps 2 to 4 of fftComplex on
// N = 2^k points, on the best SIMD target the machine runs (fftkernels.cpp).
void transform(float* x, float* y, long long n, long long N, const FftFactors<float>& factors);
void transform(double* x, double* y, long long n, long long N, const FftFactors<double>& factors);
}  // namespace fft_detail

// In-place, unscaled forward transform X[k] = sum x[t] e^(-2 pi i t k / N) of
// re + i im, in natural order, by split-radix decimation in frequency, with
// the factors of N = fftLength(n) (fatal when they are for another length).
// The arrays must hold N elements; re, im [n..N-1] are zeroed first.
//  1. Transform length, zero padding.
//  2. L-shaped butterflies for L = N, N/2, ..., 4: the butterfly j < L/4 of
//     a block of L places from i0 on takes i0 + j + {0, 1, 2, 3} L/4 with
//     the factors of j, leaves the sums in the first half, which is the next
//     block of L/2 places, and the two twiddled quarters as blocks of L/4.
//  3. Length-2 butterflies on the blocks of two places.
//  4. Bit reversal.
template <class T>
void fftComplex(T* x, T* y, int n, const FftFactors<T>& factors) {
  // 1. Transform length; the padding is zeroed by the kernel.
  const long long N = fftLength(n);
  if (factors.size() != N)
    utility_detail::fatalAt("fftComplex: factors for " + std::to_string(factors.size()) + " points, n=" +
                                std::to_string(n),
                            60);
  if (N != n) mexPrintf("\nuse %d point fft", static_cast<int>(N));
  // 2. to 4., each block's butterflies before those of its parts
  fft_detail::transform(x, y, n, N, factors);
}

// The same for a single transform: its factors are computed for this call.
template <class T>
void fftComplex(T* x, T* y, int n) {
  fftComplex(x, y, n, FftFactors<T>(fftLength(n)));
}

#endif
