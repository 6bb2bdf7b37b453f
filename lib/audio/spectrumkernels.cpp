// SIMD kernels of the frame-matrix spectrum (float) and of the spectrogram
// (double), compiled once per SIMD target.
//
// A batch of K frames (K lanes) is laid out sample by sample: place i of
// frame k at re[i*K + k]. The split-radix passes of fftComplex then run with
// one vector in place of each value, block by block (fftlanes-inl.h), the
// same additions, subtractions, negations and products in the same order
// (no fused multiply-add), so each lane holds the bits of the one-frame
// transform. The bit reversal is not done in place: bin i is read from place
// reverse[i]. A last, short batch runs on frames of zeros in its unused
// lanes, unless it is left to the caller's one-frame loop.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "spectrumkernels.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep
#include <hwy/highway.h>

#include <hwy/aligned_allocator.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "fftlanes-inl.h"
#include "spectrumkernels.h"

HWY_BEFORE_NAMESPACE();
namespace spectrumkernels {
namespace HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

// Frames are read and written a vector of places at a time, transposed in
// registers; frames shorter than a vector, in tiles of up to kTile places
// transposed through a small buffer.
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

// sqrt(re^2 + im^2) in double of the float places at r and m, one double
// vector of them.
template <class DD>
HWY_INLINE hn::Vec<DD> magnitudeInDouble(DD dd, const float* r, const float* m) {
  const hn::Rebind<float, DD> dh;  // the floats of one double vector
  const auto vr = hn::PromoteTo(dd, hn::LoadU(dh, r));
  const auto vi = hn::PromoteTo(dd, hn::LoadU(dh, m));
  return hn::Sqrt(hn::Add(hn::Mul(vr, vr), hn::Mul(vi, vi)));
}

// Magnitudes in double of bins i0 .. i0+B-1, bin i found at place
// reverse[i]: out[k*N + i] for k < lanes, through tile (kTile*K doubles).
template <class D>
HWY_INLINE void storeTile(D d, const FrameArgs& a, const float* re, const float* im, size_t lanes, size_t i0,
                          size_t B, double* tile, double* out) {
  const hn::ScalableTag<double> dd;
  const size_t K = hn::Lanes(d), H = hn::Lanes(dd), N = (size_t)a.N;
  for (size_t t = 0; t < B; t++) {
    const float* r = re + (size_t)a.reverse[i0 + t] * K;
    const float* m = im + (size_t)a.reverse[i0 + t] * K;
    for (size_t h = 0; h < K; h += H) hn::Store(magnitudeInDouble(dd, r + h, m + h), dd, tile + t * K + h);
  }
  for (size_t k = 0; k < lanes; k++)
    for (size_t t = 0; t < B; t++) out[k * N + i0 + t] = tile[t * K + k];
}

// The same for K places from i0 on (N >= K), through registers: each frame's
// K values converted and windowed as vectors into row k of rows (K x K
// floats, zero from row lanes on), the rows transposed onto re.
template <class D>
HWY_INLINE void loadRows(D d, const FrameArgs& a, const double* frames, size_t lanes, size_t i0, float* rows,
                         const float** from, float** to, float* re) {
  const hn::ScalableTag<double> dd;
  const hn::Rebind<float, decltype(dd)> dh;  // the floats of one double vector
  const size_t K = hn::Lanes(d), H = hn::Lanes(dd), N = (size_t)a.N;
  for (size_t k = 0; k < lanes; k++) {
    const double* x = frames + k * N + i0;
    for (size_t h = 0; h < K; h += H) {
      auto v = hn::DemoteTo(dh, hn::LoadU(dd, x + h));
      if (a.window != nullptr) v = hn::Mul(v, hn::LoadU(dh, a.window + i0 + h));
      hn::StoreU(v, dh, rows + k * K + h);
    }
  }
  for (size_t k = 0; k < K; k++) {
    from[k] = rows + k * K;
    to[k] = re + (i0 + k) * K;
  }
  fftlanes::HWY_NAMESPACE::transposeRows(d, from, to);
}

// The same as storeTile for H bins from i0 on (N >= H, H the lanes of a
// double vector): the magnitudes of H frames at a time transposed in
// registers into their columns; frames from lanes on land in spare.
template <class D>
HWY_INLINE void storeRows(D d, const FrameArgs& a, const float* re, const float* im, size_t lanes, size_t i0,
                          double* tile, double* spare, const double** from, double** to, double* out) {
  const hn::ScalableTag<double> dd;
  const size_t K = hn::Lanes(d), H = hn::Lanes(dd), N = (size_t)a.N;
  for (size_t t = 0; t < H; t++) {
    const float* r = re + (size_t)a.reverse[i0 + t] * K;
    const float* m = im + (size_t)a.reverse[i0 + t] * K;
    for (size_t h = 0; h < K; h += H) hn::Store(magnitudeInDouble(dd, r + h, m + h), dd, tile + h * H + t * H);
  }
  for (size_t h = 0; h < K; h += H) {
    for (size_t b = 0; b < H; b++) {
      from[b] = tile + h * H + b * H;
      to[b] = h + b < lanes ? out + (h + b) * N + i0 : spare + b * H;
    }
    fftlanes::HWY_NAMESPACE::transposeRows(dd, from, to);
  }
}

// Whether the last, short batch of `lanes` frames of N points is left to the
// one-frame transform: a batch costs K lanes, one frame costs two or three.
inline bool leaveToOneFrame(size_t lanes, size_t K, size_t N) { return N >= 1024 && lanes * 3 < K; }

size_t FrameMagnitudes(const FrameArgs& a) {
  const hn::ScalableTag<float> d;
  const hn::ScalableTag<double> dd;
  const size_t K = hn::Lanes(d), H = hn::Lanes(dd), N = (size_t)a.N, B = std::min(kTile, N);
  // Whole rows in registers where the frames are long enough; the emulated
  // targets' DemoteTo clamps to the float range where the cast gives
  // infinity, so they load through the scalar tiles.
  const bool rowsIn = N >= K && HWY_TARGET != HWY_SCALAR && HWY_TARGET != HWY_EMU128, rowsOut = N >= H;
  hwy::AlignedFreeUniquePtr<float[]> re = hwy::AllocateAligned<float>(N * K);
  hwy::AlignedFreeUniquePtr<float[]> im = hwy::AllocateAligned<float>(N * K);
  hwy::AlignedFreeUniquePtr<float[]> stage = hwy::AllocateAligned<float>(std::max(kTile, K) * K);
  hwy::AlignedFreeUniquePtr<double[]> tile = hwy::AllocateAligned<double>(std::max(kTile, H) * K);
  hwy::AlignedFreeUniquePtr<double[]> spare = hwy::AllocateAligned<double>(H * H);
  std::vector<const float*> fromF(K);
  std::vector<float*> toF(K);
  std::vector<const double*> fromD(H);
  std::vector<double*> toD(H);
  for (size_t k0 = 0; k0 < (size_t)a.count; k0 += K) {
    const size_t lanes = std::min(K, (size_t)a.count - k0);
    if (leaveToOneFrame(lanes, K, N)) return k0;
    const double* frames = a.frames + k0 * N;
    double* out = a.out + k0 * N;
    if (lanes < K) {
      if (rowsIn)
        std::memset(stage.get() + lanes * K, 0, (K - lanes) * K * sizeof(float));
      else
        std::memset(stage.get() + lanes * kTile, 0, (K - lanes) * kTile * sizeof(float));
    }
    if (rowsIn)
      for (size_t i0 = 0; i0 < N; i0 += K) loadRows(d, a, frames, lanes, i0, stage.get(), fromF.data(), toF.data(), re.get());
    else
      for (size_t i0 = 0; i0 < N; i0 += B) loadTile(d, a, frames, lanes, i0, B, stage.get(), re.get());
    std::memset(im.get(), 0, N * K * sizeof(float));
    fftlanes::HWY_NAMESPACE::laneBlock(d, re.get(), im.get(), (long long)N, *a.factors);
    if (rowsOut)
      for (size_t i0 = 0; i0 < N; i0 += H)
        storeRows(d, a, re.get(), im.get(), lanes, i0, tile.get(), spare.get(), fromD.data(), toD.data(), out);
    else
      for (size_t i0 = 0; i0 < N; i0 += B) storeTile(d, a, re.get(), im.get(), lanes, i0, B, tile.get(), out);
  }
  return (size_t)a.count;
}

// The spectrogram, K frames at a time in double.
size_t SpectrogramMagnitudes(const SpectrogramArgs& a) {
  namespace fl = fftlanes::HWY_NAMESPACE;
  const hn::ScalableTag<double> d;
  const size_t K = hn::Lanes(d), N = (size_t)a.N, F = (size_t)a.frameSize, rows = N / 2 + 1;
  hwy::AlignedFreeUniquePtr<double[]> re = hwy::AllocateAligned<double>(N * K);
  hwy::AlignedFreeUniquePtr<double[]> im = hwy::AllocateAligned<double>(N * K);
  hwy::AlignedFreeUniquePtr<double[]> zero = hwy::AllocateAligned<double>(K);
  hwy::AlignedFreeUniquePtr<double[]> mags = hwy::AllocateAligned<double>(K * K);
  hwy::AlignedFreeUniquePtr<double[]> spare = hwy::AllocateAligned<double>(K * K);
  std::fill(zero.get(), zero.get() + K, 0.0);
  std::vector<const double*> from(K);
  std::vector<double*> to(K);
  for (size_t k0 = 0; k0 < (size_t)a.count; k0 += K) {
    const size_t lanes = std::min(K, (size_t)a.count - k0);
    if (leaveToOneFrame(lanes, K, N)) return k0;
    // 1. The frames on lanes (lanes past the last frame get zeros), times
    // the window, zero-padded.
    size_t i0 = 0;
    for (; i0 + K <= F; i0 += K) {
      for (size_t b = 0; b < K; b++) {
        from[b] = b < lanes ? a.wave + (k0 + b) * a.hop + i0 : zero.get();
        to[b] = re.get() + (i0 + b) * K;
      }
      fl::transposeRows(d, from.data(), to.data());
    }
    for (; i0 < F; i0++)
      for (size_t b = 0; b < K; b++) re[i0 * K + b] = b < lanes ? a.wave[(k0 + b) * a.hop + i0] : 0.0;
    if (a.window != nullptr)
      for (size_t i = 0; i < F; i++)
        hn::Store(hn::Mul(hn::Load(d, re.get() + i * K), hn::Set(d, a.window[i])), d, re.get() + i * K);
    std::fill(re.get() + F * K, re.get() + N * K, 0.0);
    std::fill(im.get(), im.get() + N * K, 0.0);
    // 2. The transforms.
    fl::laneBlock(d, re.get(), im.get(), (long long)N, *a.factors);
    // 3. Magnitudes of bins 0 .. N/2, bin i at place reverse[i], K bins at
    // a time transposed into the frames' columns.
    for (i0 = 0; i0 < rows; i0 += K) {
      const size_t n = std::min(K, rows - i0);
      for (size_t t = 0; t < n; t++) {
        const auto vr = hn::Load(d, re.get() + (size_t)a.reverse[i0 + t] * K);
        const auto vi = hn::Load(d, im.get() + (size_t)a.reverse[i0 + t] * K);
        hn::Store(hn::Sqrt(hn::Add(hn::Mul(vr, vr), hn::Mul(vi, vi))), d, mags.get() + t * K);
      }
      if (n == K) {
        for (size_t b = 0; b < K; b++) {
          from[b] = mags.get() + b * K;
          to[b] = b < lanes ? a.out + (k0 + b) * rows + i0 : spare.get() + b * K;
        }
        fl::transposeRows(d, from.data(), to.data());
      } else {
        for (size_t b = 0; b < lanes; b++)
          for (size_t t = 0; t < n; t++) a.out[(k0 + b) * rows + i0 + t] = mags[t * K + b];
      }
    }
  }
  return (size_t)a.count;
}

}  // namespace HWY_NAMESPACE
}  // namespace spectrumkernels
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace spectrumkernels {
HWY_EXPORT(FrameMagnitudes);
HWY_EXPORT(SpectrogramMagnitudes);

int frameMagnitudes(const double* frames, int N, int count, const float* window, const FftFactors<float>& factors,
                    double* out) {
  if (N < 2 || N > kLaneFftMax || (N & (N - 1)) != 0 || factors.size() != N)
    myExitf("frameMagnitudes: N=%d must be a power of two from 2 to %d with its factors (line %d of file %s)", N,
            kLaneFftMax, __LINE__, "lib/audio/spectrumkernels");
  if (count <= 0) return 0;
  // the permutation of step 4 of fftComplex
  std::vector<int> reverse(N);
  for (long long i = 0, j = 0; i < N; i++, j = nextBitReversed(j, N)) reverse[i] = static_cast<int>(j);
  const FrameArgs args = {frames, N, count, window, &factors, reverse.data(), out};
  return (int)HWY_DYNAMIC_DISPATCH(FrameMagnitudes)(args);
}

int spectrogramMagnitudes(const double* wave, size_t hop, int frameSize, int count, const double* window, int N,
                          const FftFactors<double>& factors, double* out) {
  if (N < 2 || N > kLaneSpectrogramMax || (N & (N - 1)) != 0 || factors.size() != N || frameSize < 1 ||
      frameSize > N)
    myExitf("spectrogramMagnitudes: N=%d must be a power of two from 2 to %d with its factors, frameSize=%d at "
            "most N (line %d of file %s)",
            N, kLaneSpectrogramMax, frameSize, __LINE__, "lib/audio/spectrumkernels");
  if (count <= 0) return 0;
  std::vector<int> reverse(N);
  for (long long i = 0, j = 0; i < N; i++, j = nextBitReversed(j, N)) reverse[i] = static_cast<int>(j);
  const SpectrogramArgs args = {wave, hop, frameSize, count, window, N, &factors, reverse.data(), out};
  return (int)HWY_DYNAMIC_DISPATCH(SpectrogramMagnitudes)(args);
}

}  // namespace spectrumkernels
#endif
