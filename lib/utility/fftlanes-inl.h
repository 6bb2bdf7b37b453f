// Per-target pieces of the split-radix FFT on SIMD vectors, shared by the
// single transform (fftkernels.cpp) and the frame-matrix spectra
// (lib/audio/spectrumkernels.cpp). Include after <hwy/highway.h> in a file
// compiled once per target through foreach_target.h.
//
// Every butterfly runs the additions, subtractions, negation and products of
// fftComplex (fft.h) on whole vectors, in the same order and without fused
// multiply-adds, so each lane holds the bits of the scalar loop.
#if defined(VOXKIT_UTILITY_FFTLANES_INL_H_) == defined(HWY_TARGET_TOGGLE)
#ifdef VOXKIT_UTILITY_FFTLANES_INL_H_
#undef VOXKIT_UTILITY_FFTLANES_INL_H_
#else
#define VOXKIT_UTILITY_FFTLANES_INL_H_
#endif

#include <hwy/highway.h>

#include "fft.h"

// Loops over the K vectors of a tile, unrolled so that they stay in registers.
#ifndef VOXKIT_FFT_UNROLL
#if defined(__clang__)
#define VOXKIT_FFT_UNROLL _Pragma("unroll")
#elif defined(__GNUC__)
#define VOXKIT_FFT_UNROLL _Pragma("GCC unroll 16")
#else
#define VOXKIT_FFT_UNROLL
#endif
#endif

HWY_BEFORE_NAMESPACE();
namespace fftlanes {
namespace HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

// The L-shaped butterfly: a0..a3 and b0..b3 the real and imaginary parts at
// i0, i1, i2, i3 in, the results out.
template <class V>
HWY_INLINE void butterfly(V& a0, V& a1, V& a2, V& a3, V& b0, V& b1, V& b2, V& b3, const V cc1, const V ss1,
                          const V cc3, const V ss3) {
  V r1 = hn::Sub(a0, a2);
  a0 = hn::Add(a0, a2);
  V r2 = hn::Sub(a1, a3);
  a1 = hn::Add(a1, a3);
  const V s1 = hn::Sub(b0, b2);
  b0 = hn::Add(b0, b2);
  V s2 = hn::Sub(b1, b3);
  b1 = hn::Add(b1, b3);
  const V s3 = hn::Sub(r1, s2);
  r1 = hn::Add(r1, s2);
  s2 = hn::Sub(r2, s1);
  r2 = hn::Add(r2, s1);
  a2 = hn::Sub(hn::Mul(r1, cc1), hn::Mul(s2, ss1));
  b2 = hn::Sub(hn::Mul(hn::Neg(s2), cc1), hn::Mul(r1, ss1));
  a3 = hn::Add(hn::Mul(s3, cc3), hn::Mul(r2, ss3));
  b3 = hn::Sub(hn::Mul(r2, cc3), hn::Mul(s3, ss3));
}

// The L-shaped butterfly on places p, p + q, p + 2q, p + 3q of x and y
// (vectors at any alignment) with the factors cc1, ss1, cc3, ss3.
template <class D, class T = hn::TFromD<D>>
HWY_INLINE void butterflyAt(D d, T* x, T* y, size_t q, hn::Vec<D> cc1, hn::Vec<D> ss1, hn::Vec<D> cc3,
                            hn::Vec<D> ss3) {
  auto a0 = hn::LoadU(d, x), a1 = hn::LoadU(d, x + q), a2 = hn::LoadU(d, x + 2 * q), a3 = hn::LoadU(d, x + 3 * q);
  auto b0 = hn::LoadU(d, y), b1 = hn::LoadU(d, y + q), b2 = hn::LoadU(d, y + 2 * q), b3 = hn::LoadU(d, y + 3 * q);
  butterfly(a0, a1, a2, a3, b0, b1, b2, b3, cc1, ss1, cc3, ss3);
  hn::StoreU(a0, d, x);
  hn::StoreU(a1, d, x + q);
  hn::StoreU(a2, d, x + 2 * q);
  hn::StoreU(a3, d, x + 3 * q);
  hn::StoreU(b0, d, y);
  hn::StoreU(b1, d, y + q);
  hn::StoreU(b2, d, y + 2 * q);
  hn::StoreU(b3, d, y + 3 * q);
}

// The length-2 butterfly on places p and p + q.
template <class D, class T = hn::TFromD<D>>
HWY_INLINE void pairAt(D d, T* x, T* y, size_t q) {
  const auto a0 = hn::LoadU(d, x), a1 = hn::LoadU(d, x + q);
  const auto b0 = hn::LoadU(d, y), b1 = hn::LoadU(d, y + q);
  hn::StoreU(hn::Add(a0, a1), d, x);
  hn::StoreU(hn::Sub(a0, a1), d, x + q);
  hn::StoreU(hn::Add(b0, b1), d, y);
  hn::StoreU(hn::Sub(b0, b1), d, y + q);
}

// The split-radix passes over a block of L places (a power of two) in the
// lane layout, stage by stage as fftComplex has them: place i of the block is
// the vector at x + i*K, y + i*K, each lane a transform of its own.
template <class D, class T = hn::TFromD<D>>
void laneStages(D d, T* x, T* y, long long L, const FftFactors<T>& factors) {
  const long long K = (long long)hn::Lanes(d);
  // 2. L-shaped butterflies for stages of length M = L, L/2, ..., 4.
  for (long long M = L; M >= 4; M /= 2) {
    const long long Q = M / 4;
    const T* f = factors.stage(M);
    for (long long j = 0; j < Q; j++) {
      const auto cc1 = hn::Set(d, f[j]), ss1 = hn::Set(d, f[Q + j]), cc3 = hn::Set(d, f[2 * Q + j]),
                 ss3 = hn::Set(d, f[3 * Q + j]);
      long long s = j, step = 2 * M;
      do {
        for (long long i0 = s; i0 < L - 1; i0 += step) butterflyAt(d, x + i0 * K, y + i0 * K, Q * K, cc1, ss1, cc3, ss3);
        s = 2 * step - M + j;
        step = 4 * step;
      } while (s < L - 1);
    }
  }
  // 3. Length-2 butterflies.
  long long s = 0, step = 4;
  do {
    for (long long i0 = s; i0 <= L - 1; i0 += step) pairAt(d, x + i0 * K, y + i0 * K, K);
    s = 2 * step - 2;
    step = 4 * step;
  } while (s < L - 1);
}

// The same block by block: the block's L-shaped butterflies first, then its
// half and its two quarters, each in full before the next (any order that
// keeps a block before its parts gives the same values), so that a block
// that fits the cache is finished there; blocks of up to 256 places, which
// fit it, stage by stage.
template <class D, class T = hn::TFromD<D>>
void laneBlock(D d, T* x, T* y, long long L, const FftFactors<T>& factors) {
  if (L <= 256) {
    if (L >= 2) laneStages(d, x, y, L, factors);
    return;
  }
  const size_t K = hn::Lanes(d);
  const long long Q = L / 4;
  const T* f = factors.stage(L);
  for (long long j = 0; j < Q; j++)
    butterflyAt(d, x + j * K, y + j * K, Q * K, hn::Set(d, f[j]), hn::Set(d, f[Q + j]), hn::Set(d, f[2 * Q + j]),
                hn::Set(d, f[3 * Q + j]));
  laneBlock(d, x, y, L / 2, factors);
  const size_t half = (size_t)(L / 2) * K, quarter = (size_t)Q * K;
  laneBlock(d, x + half, y + half, Q, factors);
  laneBlock(d, x + half + quarter, y + half + quarter, Q, factors);
}

// Transposes K rows of K values: row b is read at from[b] and written to
// to[b]; afterwards to[i] holds, in lane b, what from[b] held in lane i. The
// rows may overlap neither each other nor between from and to.
template <class D, class T = hn::TFromD<D>>
HWY_INLINE void transposeRows(D d, const T* const* from, T* const* to) {
#if HWY_TARGET == HWY_SCALAR || HWY_HAVE_SCALABLE
  const size_t K = hn::Lanes(d);
  if (K == 1) {
    to[0][0] = from[0][0];
    return;
  }
  // a plain copy wherever the lane count is not known when compiling
  for (size_t i = 0; i < K; i++)
    for (size_t b = 0; b < K; b++) to[i][b] = from[b][i];
#else
  // Each round gathers the even lanes of two rows, then their odd lanes:
  // seen as one sequence of K*K values, it rotates each place's bits by one,
  // so that log2(K) rounds move place b*K + i to i*K + b.
  constexpr size_t K = hn::MaxLanes(D());
  using V = hn::Vec<D>;
  V r[K];
  VOXKIT_FFT_UNROLL
  for (size_t b = 0; b < K; b++) r[b] = hn::LoadU(d, from[b]);
  VOXKIT_FFT_UNROLL
  for (size_t round = 1; round < K; round *= 2) {
    V t[K];
    VOXKIT_FFT_UNROLL
    for (size_t b = 0; b < K / 2; b++) {
      t[b] = hn::ConcatEven(d, r[2 * b + 1], r[2 * b]);
      t[K / 2 + b] = hn::ConcatOdd(d, r[2 * b + 1], r[2 * b]);
    }
    VOXKIT_FFT_UNROLL
    for (size_t b = 0; b < K; b++) r[b] = t[b];
  }
  VOXKIT_FFT_UNROLL
  for (size_t i = 0; i < K; i++) hn::StoreU(r[i], d, to[i]);
#endif
}

}  // namespace HWY_NAMESPACE
}  // namespace fftlanes
HWY_AFTER_NAMESPACE();

#endif
