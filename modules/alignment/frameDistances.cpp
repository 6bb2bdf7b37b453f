// Euclidean distances of one frame to a run of frames, SIMD lanes across
// the frames. Each lane sums (a_k - b_k)^2 over k in index order from 0,
// with the multiply and the add rounded apart, and takes the correctly
// rounded square root, exactly as frameDistance does, so every target gives
// the same bits. Compiled once per SIMD target; the best one the machine
// runs is chosen at the first call.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "frameDistances.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep
#include <hwy/highway.h>

#include <cmath>
#include <cstddef>

HWY_BEFORE_NAMESPACE();
namespace align {
namespace HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

void FrameDistances(const double* a, const double* frames, int len, int dim, int from, int to,
                    double* out) {
  const hn::ScalableTag<double> d;
  const int lanes = static_cast<int>(hn::Lanes(d));
  const size_t stride = static_cast<size_t>(len);
  int j = from;
  // Four vectors of frames at a time: four independent chains of adds.
  for (; j + 4 * lanes - 1 <= to; j += 4 * lanes) {
    auto s0 = hn::Zero(d), s1 = hn::Zero(d), s2 = hn::Zero(d), s3 = hn::Zero(d);
    for (int k = 0; k < dim; k++) {
      const auto ak = hn::Set(d, a[k]);
      const double* b = frames + k * stride + j;
      const auto d0 = hn::Sub(ak, hn::LoadU(d, b));
      const auto d1 = hn::Sub(ak, hn::LoadU(d, b + lanes));
      const auto d2 = hn::Sub(ak, hn::LoadU(d, b + 2 * lanes));
      const auto d3 = hn::Sub(ak, hn::LoadU(d, b + 3 * lanes));
      s0 = hn::Add(s0, hn::Mul(d0, d0));
      s1 = hn::Add(s1, hn::Mul(d1, d1));
      s2 = hn::Add(s2, hn::Mul(d2, d2));
      s3 = hn::Add(s3, hn::Mul(d3, d3));
    }
    hn::StoreU(hn::Sqrt(s0), d, out + j);
    hn::StoreU(hn::Sqrt(s1), d, out + j + lanes);
    hn::StoreU(hn::Sqrt(s2), d, out + j + 2 * lanes);
    hn::StoreU(hn::Sqrt(s3), d, out + j + 3 * lanes);
  }
  for (; j + lanes - 1 <= to; j += lanes) {
    auto s = hn::Zero(d);
    for (int k = 0; k < dim; k++) {
      const auto diff = hn::Sub(hn::Set(d, a[k]), hn::LoadU(d, frames + k * stride + j));
      s = hn::Add(s, hn::Mul(diff, diff));
    }
    hn::StoreU(hn::Sqrt(s), d, out + j);
  }
  for (; j <= to; j++) {
    double s = 0.0;
    for (int k = 0; k < dim; k++) {
      const double diff = a[k] - frames[k * stride + j];
      s += diff * diff;
    }
    out[j] = std::sqrt(s);
  }
}

}  // namespace HWY_NAMESPACE
}  // namespace align
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace align {
HWY_EXPORT(FrameDistances);
}  // namespace align

void frameDistances(const double* a, const double* frames, int len, int dim, int from, int to,
                    double* out) {
  HWY_DYNAMIC_DISPATCH(align::FrameDistances)(a, frames, len, dim, from, to, out);
}
#endif
