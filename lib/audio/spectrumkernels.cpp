// SIMD kernel of the frame-matrix spectrum, compiled once per SIMD target.
//
// A batch of K frames (K float lanes) is laid out sample by sample: place i
// of frame k at re[i*K + k]. The split-radix passes of fftComplex then run
// with one vector in place of each value, the same additions, subtractions,
// negations and products in the same order (no fused multiply-add), so each
// lane holds the bits of the one-frame transform. The bit reversal is not
// done in place: bin i is read from place reverse[i]. A last, short batch
// runs on frames of zeros in its unused lanes.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "spectrumkernels.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep
#include <hwy/highway.h>

#include <hwy/aligned_allocator.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "spectrumkernels.h"

HWY_BEFORE_NAMESPACE();
namespace spectrumkernels {
namespace HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

// Steps 2 and 3 of fftComplex over N places of K lanes each.
template <class D>
void lanePasses(D d, float* x, float* y, long long N, const FftFactors<float>& factors) {
  using V = hn::Vec<D>;
  const long long K = (long long)hn::Lanes(d);
  // 2. L-shaped butterflies for L = N, N/2, ..., 4.
  for (long long L = N; L >= 4; L /= 2) {
    const long long Q = L / 4;
    for (long long j = 0; j < Q; j++) {
      const float* f = factors.at(L, j);
      const V cc1 = hn::Set(d, f[0]), ss1 = hn::Set(d, f[1]), cc3 = hn::Set(d, f[2]), ss3 = hn::Set(d, f[3]);
      long long s = j, step = 2 * L;
      do {
        for (long long i0 = s; i0 < N - 1; i0 += step) {
          float* x0 = x + i0 * K;
          float* x1 = x0 + Q * K;
          float* x2 = x1 + Q * K;
          float* x3 = x2 + Q * K;
          float* y0 = y + i0 * K;
          float* y1 = y0 + Q * K;
          float* y2 = y1 + Q * K;
          float* y3 = y2 + Q * K;
          const V a0 = hn::Load(d, x0), a1 = hn::Load(d, x1), a2 = hn::Load(d, x2), a3 = hn::Load(d, x3);
          const V b0 = hn::Load(d, y0), b1 = hn::Load(d, y1), b2 = hn::Load(d, y2), b3 = hn::Load(d, y3);
          V r1 = hn::Sub(a0, a2);
          hn::Store(hn::Add(a0, a2), d, x0);
          V r2 = hn::Sub(a1, a3);
          hn::Store(hn::Add(a1, a3), d, x1);
          const V s1 = hn::Sub(b0, b2);
          hn::Store(hn::Add(b0, b2), d, y0);
          V s2 = hn::Sub(b1, b3);
          hn::Store(hn::Add(b1, b3), d, y1);
          const V s3 = hn::Sub(r1, s2);
          r1 = hn::Add(r1, s2);
          s2 = hn::Sub(r2, s1);
          r2 = hn::Add(r2, s1);
          hn::Store(hn::Sub(hn::Mul(r1, cc1), hn::Mul(s2, ss1)), d, x2);
          hn::Store(hn::Sub(hn::Mul(hn::Neg(s2), cc1), hn::Mul(r1, ss1)), d, y2);
          hn::Store(hn::Add(hn::Mul(s3, cc3), hn::Mul(r2, ss3)), d, x3);
          hn::Store(hn::Sub(hn::Mul(r2, cc3), hn::Mul(s3, ss3)), d, y3);
        }
        s = 2 * step - L + j;
        step = 4 * step;
      } while (s < N - 1);
    }
  }
  // 3. Length-2 butterflies.
  long long s = 0, step = 4;
  do {
    for (long long i0 = s; i0 <= N - 1; i0 += step) {
      float* x0 = x + i0 * K;
      float* y0 = y + i0 * K;
      const V a0 = hn::Load(d, x0), a1 = hn::Load(d, x0 + K);
      const V b0 = hn::Load(d, y0), b1 = hn::Load(d, y0 + K);
      hn::Store(hn::Add(a0, a1), d, x0);
      hn::Store(hn::Sub(a0, a1), d, x0 + K);
      hn::Store(hn::Add(b0, b1), d, y0);
      hn::Store(hn::Sub(b0, b1), d, y0 + K);
    }
    s = 2 * step - 2;
    step = 4 * step;
  } while (s < N - 1);
}

// Frames are read and written in tiles of up to kTile places, one cache line
// of each frame at a time, transposed through a small buffer.
constexpr size_t kTile = 8;

// re[(i0 + t)*K + k] = (float)frames[k*N + i0 + t], times window[i0 + t]
// unless it is null, for t < B and k < lanes. stage: kTile*K floats, 0 from
// row lanes on.
template <class D>
HWY_INLINE void loadTile(D d, const FrameArgs& a, const double* frames, size_t lanes, size_t i0, size_t B,
                         float* stage, float* re) {
  const hn::CappedTag<double, kTile> dt;
  const hn::Rebind<float, decltype(dt)> ft;
  const size_t K = hn::Lanes(d), T = hn::Lanes(dt), N = (size_t)a.N;
  for (size_t k = 0; k < lanes; k++) {
    const double* from = frames + k * N + i0;
    float* to = stage + k * kTile;
    // The emulated targets' DemoteTo clamps to the float range where the
    // cast gives infinity.
    if (B < kTile || HWY_TARGET == HWY_SCALAR || HWY_TARGET == HWY_EMU128) {
      for (size_t t = 0; t < B; t++) to[t] = a.window != nullptr ? (float)from[t] * a.window[i0 + t] : (float)from[t];
      continue;
    }
    for (size_t t = 0; t < kTile; t += T) {
      auto v = hn::DemoteTo(ft, hn::LoadU(dt, from + t));
      if (a.window != nullptr) v = hn::Mul(v, hn::LoadU(ft, a.window + i0 + t));
      hn::StoreU(v, ft, to + t);
    }
  }
  for (size_t t = 0; t < B; t++)
    for (size_t k = 0; k < K; k++) re[(i0 + t) * K + k] = stage[k * kTile + t];
}

// Magnitudes in double of bins i0 .. i0+B-1, bin i found at place
// reverse[i]: out[k*N + i] for k < lanes, through tile (kTile*K doubles).
template <class D>
HWY_INLINE void storeTile(D d, const FrameArgs& a, const float* re, const float* im, size_t lanes, size_t i0,
                          size_t B, double* tile, double* out) {
  const hn::ScalableTag<double> dd;
  const hn::Rebind<float, decltype(dd)> dh;  // the floats of one double vector
  const size_t K = hn::Lanes(d), H = hn::Lanes(dd), N = (size_t)a.N;
  for (size_t t = 0; t < B; t++) {
    const float* r = re + (size_t)a.reverse[i0 + t] * K;
    const float* m = im + (size_t)a.reverse[i0 + t] * K;
    for (size_t h = 0; h < K; h += H) {
      const auto vr = hn::PromoteTo(dd, hn::LoadU(dh, r + h));
      const auto vi = hn::PromoteTo(dd, hn::LoadU(dh, m + h));
      hn::Store(hn::Sqrt(hn::Add(hn::Mul(vr, vr), hn::Mul(vi, vi))), dd, tile + t * K + h);
    }
  }
  for (size_t k = 0; k < lanes; k++)
    for (size_t t = 0; t < B; t++) out[k * N + i0 + t] = tile[t * K + k];
}

void FrameMagnitudes(const FrameArgs& a) {
  const hn::ScalableTag<float> d;
  const size_t K = hn::Lanes(d), N = (size_t)a.N, B = std::min(kTile, N);
  hwy::AlignedFreeUniquePtr<float[]> re = hwy::AllocateAligned<float>(N * K);
  hwy::AlignedFreeUniquePtr<float[]> im = hwy::AllocateAligned<float>(N * K);
  hwy::AlignedFreeUniquePtr<float[]> stage = hwy::AllocateAligned<float>(kTile * K);
  hwy::AlignedFreeUniquePtr<double[]> tile = hwy::AllocateAligned<double>(kTile * K);
  for (size_t k0 = 0; k0 < (size_t)a.count; k0 += K) {
    const size_t lanes = std::min(K, (size_t)a.count - k0);
    const double* frames = a.frames + k0 * N;
    double* out = a.out + k0 * N;
    if (lanes < K) std::memset(stage.get() + lanes * kTile, 0, (K - lanes) * kTile * sizeof(float));
    for (size_t i0 = 0; i0 < N; i0 += B) loadTile(d, a, frames, lanes, i0, B, stage.get(), re.get());
    std::memset(im.get(), 0, N * K * sizeof(float));
    lanePasses(d, re.get(), im.get(), (long long)N, *a.factors);
    for (size_t i0 = 0; i0 < N; i0 += B) storeTile(d, a, re.get(), im.get(), lanes, i0, B, tile.get(), out);
  }
}

}  // namespace HWY_NAMESPACE
}  // namespace spectrumkernels
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace spectrumkernels {
HWY_EXPORT(FrameMagnitudes);

void frameMagnitudes(const double* frames, int N, int count, const float* window, const FftFactors<float>& factors,
                     double* out) {
  if (N < 2 || N > kLaneFftMax || (N & (N - 1)) != 0 || factors.size() != N)
    myExitf("frameMagnitudes: N=%d must be a power of two from 2 to %d with its factors (line %d of file %s)", N,
            kLaneFftMax, __LINE__, "lib/audio/spectrumkernels");
  if (count <= 0) return;
  // the permutation of step 4 of fftComplex
  std::vector<int> reverse(N);
  for (long long i = 0, j = 0; i < N; i++, j = nextBitReversed(j, N)) reverse[i] = static_cast<int>(j);
  const FrameArgs args = {frames, N, count, window, &factors, reverse.data(), out};
  HWY_DYNAMIC_DISPATCH(FrameMagnitudes)(args);
}

}  // namespace spectrumkernels
#endif
