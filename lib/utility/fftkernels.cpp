// The zero padding and steps 2 to 4 of fftComplex (fft.h), compiled once per
// SIMD target.
//
// The butterflies are those of the stage-by-stage loops, but taken block by
// block, depth first: a block's L-shaped butterflies, then its half, then its
// two quarters. A block's values depend only on the butterflies of the
// blocks that hold it, so every value is the same, while a block that fits
// the cache is finished there instead of being swept once per stage.
//  - Blocks longer than the base length S: butterflies j .. j+K-1 side by
//    side on the K lanes of a vector, their factors read from the stage's
//    rows of FftFactors.
//  - Blocks of S or S/2 places: K of a length are gathered, transposed so
//    that each lane holds one block, run through all their stages side by
//    side (fftlanes-inl.h), and transposed back.
//  - Transforms of at most 4S points: the stage-by-stage loops as written,
//    faster there than lanes that mostly wait for blocks.
// The bit reversal trades tiles of K rows of K values, transposed in
// registers, so that each row of memory is read and written once.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "fftkernels.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep
#include <hwy/highway.h>

#include <hwy/aligned_allocator.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "fft.h"
#include "fftlanes-inl.h"

HWY_BEFORE_NAMESPACE();
namespace fft_detail {
namespace HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;
namespace fl = fftlanes::HWY_NAMESPACE;

// Steps 2 and 3 stage by stage, as fftComplex has them.
template <class T>
void stagePasses(T* x, T* y, long long N, const FftFactors<T>& factors) {
  // 2. L-shaped butterflies for L = N, N/2, ..., 4.
  for (long long L = N; L >= 4; L /= 2) {
    const long long Q = L / 4;
    const T* f = factors.stage(L);
    for (long long j = 0; j < Q; j++) {
      const T cc1 = f[j], ss1 = f[Q + j], cc3 = f[2 * Q + j], ss3 = f[3 * Q + j];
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
}

// Steps 2 and 3 block by block, with the work arrays of the base blocks.
template <class D>
class BlockPasses {
  using T = hn::TFromD<D>;

 public:
  // Base blocks of S = 8K places and S/2: blocks above S have at least 4K
  // butterflies, a whole number of vectors.
  BlockPasses(D d, T* x, T* y, const FftFactors<T>& factors)
      : d_(d),
        K_(hn::Lanes(d)),
        S_(8 * (long long)hn::Lanes(d)),
        x_(x),
        y_(y),
        factors_(factors),
        laneX_(hwy::AllocateAligned<T>((size_t)S_ * K_)),
        laneY_(hwy::AllocateAligned<T>((size_t)S_ * K_)),
        spare_(hwy::AllocateAligned<T>(K_ * K_)),
        from_(K_),
        to_(K_) {
    for (auto& p : pending_) p.reserve(K_);
  }
  // All the butterflies of the N > S points.
  void run(long long N) {
    block(0, N);
    for (int k = 0; k < 2; k++)
      if (!pending_[k].empty()) batch(k);
  }

 private:
  void block(long long at, long long L) {
    if (L <= S_) {
      const int k = L == S_ ? 0 : 1;
      pending_[k].push_back(at);
      if (pending_[k].size() == K_) batch(k);
      return;
    }
    const long long Q = L / 4;
    const T* f = factors_.stage(L);
    T* x = x_ + at;
    T* y = y_ + at;
    for (long long j = 0; j < Q; j += (long long)K_)
      fl::butterflyAt(d_, x + j, y + j, (size_t)Q, hn::LoadU(d_, f + j), hn::LoadU(d_, f + Q + j),
                      hn::LoadU(d_, f + 2 * Q + j), hn::LoadU(d_, f + 3 * Q + j));
    block(at, L / 2);
    block(at + L / 2, Q);
    block(at + L / 2 + Q, Q);
  }

  // The pending blocks of S >> k places, one per lane (a short batch repeats
  // its first block on the other lanes and drops their results in spare_).
  void batch(int k) {
    const long long L = S_ >> k;
    std::vector<long long>& at = pending_[k];
    const size_t count = at.size();
    at.resize(K_, at[0]);
    T* planes[2][2] = {{x_, laneX_.get()}, {y_, laneY_.get()}};
    for (auto& p : planes)
      for (long long i0 = 0; i0 < L; i0 += (long long)K_) {
        for (size_t b = 0; b < K_; b++) {
          from_[b] = p[0] + at[b] + i0;
          to_[b] = p[1] + (size_t)(i0 + (long long)b) * K_;
        }
        fl::transposeRows(d_, from_.data(), to_.data());
      }
    fl::laneBlock(d_, laneX_.get(), laneY_.get(), L, factors_);
    for (auto& p : planes)
      for (long long i0 = 0; i0 < L; i0 += (long long)K_) {
        for (size_t b = 0; b < K_; b++) {
          from_[b] = p[1] + (size_t)(i0 + (long long)b) * K_;
          to_[b] = b < count ? p[0] + at[b] + i0 : spare_.get() + b * K_;
        }
        fl::transposeRows(d_, from_.data(), to_.data());
      }
    at.clear();
  }

  D d_;
  size_t K_;
  long long S_;
  T* x_;
  T* y_;
  const FftFactors<T>& factors_;
  hwy::AlignedFreeUniquePtr<T[]> laneX_, laneY_, spare_;
  std::vector<long long> pending_[2];
  std::vector<const T*> from_;
  std::vector<T*> to_;
};

// Step 4: bit reversal, swapping x[i] and x[j] for each i < j = rev(i).
template <class T>
void bitReverseInOrder(T* x, T* y, long long N) {
  for (long long i = 0, j = 0; i < N - 1; i++, j = nextBitReversed(j, N)) {
    if (i < j) {
      std::swap(x[i], x[j]);
      std::swap(y[i], y[j]);
    }
  }
}

// The same permutation by tiles of K x K. Place i = (hi, mid, lo) in bits,
// hi and lo of w = log2(K) bits, takes the value of place (rev lo, rev mid,
// rev hi): the tile of rows hi of the middle part mid trades with the tile
// of rev mid. Row b of the tile of rev mid read as row rev b and transposed
// gives the tile's rows in the order rev hi, each K values of one row of
// memory read once and written once.
template <class D, class T = hn::TFromD<D>>
void bitReverseByTiles(D d, T* x, T* y, long long N) {
  const long long K = (long long)hn::Lanes(d);
  int n = 0, w = 0;
  while ((1LL << n) < N) n++;
  while ((1LL << w) < K) w++;
  if (K == 1 || n < 2 * w) {
    bitReverseInOrder(x, y, N);
    return;
  }
  const long long M = 1LL << (n - 2 * w);
  const int rowShift = n - w;
  std::vector<long long> rev(K);
  for (long long i = 0, j = 0; i < K; i++, j = nextBitReversed(j, K)) rev[i] = j;
  hwy::AlignedFreeUniquePtr<T[]> spare = hwy::AllocateAligned<T>(K * K);
  std::vector<const T*> from(K);
  std::vector<T*> to(K);
  // rows b of the tile at a, read in the order rev b, transposed into the
  // rows rev i of the tile at b (or of spare)
  auto move = [&](const T* a, T* b, bool toSpare) {
    for (long long i = 0; i < K; i++) {
      from[i] = a + (rev[i] << rowShift);
      to[i] = toSpare ? spare.get() + rev[i] * K : b + (rev[i] << rowShift);
    }
    fftlanes::HWY_NAMESPACE::transposeRows(d, from.data(), to.data());
  };
  for (T* v : {x, y}) {
    for (long long mid = 0, mr = 0; mid < M; mid++, mr = nextBitReversed(mr, M)) {
      if (mr < mid) continue;
      T* tileA = v + (mid << w);
      T* tileB = v + (mr << w);
      // A's new rows wait in spare while B is rewritten from A's old ones
      move(tileB, nullptr, true);
      if (mr != mid) move(tileA, tileB, false);
      for (long long hi = 0; hi < K; hi++) std::copy(spare.get() + hi * K, spare.get() + (hi + 1) * K, tileA + (hi << rowShift));
    }
  }
}

template <class T>
void Transform(T* x, T* y, long long n, long long N, const FftFactors<T>& factors) {
  const hn::ScalableTag<T> d;
  std::fill(x + n, x + N, T(0));
  std::fill(y + n, y + N, T(0));
  if (N <= 32 * (long long)hn::Lanes(d)) {
    stagePasses(x, y, N, factors);
    bitReverseInOrder(x, y, N);
    return;
  }
  BlockPasses<decltype(d)> passes(d, x, y, factors);
  passes.run(N);
  bitReverseByTiles(d, x, y, N);
}

void TransformFloat(float* x, float* y, long long n, long long N, const FftFactors<float>& factors) {
  Transform(x, y, n, N, factors);
}
void TransformDouble(double* x, double* y, long long n, long long N, const FftFactors<double>& factors) {
  Transform(x, y, n, N, factors);
}

}  // namespace HWY_NAMESPACE
}  // namespace fft_detail
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace fft_detail {
HWY_EXPORT(TransformFloat);
HWY_EXPORT(TransformDouble);

void transform(float* x, float* y, long long n, long long N, const FftFactors<float>& factors) {
  HWY_DYNAMIC_DISPATCH(TransformFloat)(x, y, n, N, factors);
}
void transform(double* x, double* y, long long n, long long N, const FftFactors<double>& factors) {
  HWY_DYNAMIC_DISPATCH(TransformDouble)(x, y, n, N, factors);
}
}  // namespace fft_detail
#endif
