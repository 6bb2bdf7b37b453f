// Squared distances of one vector to many k-means centres, SIMD lanes across
// the centres. Each lane sums (a_j - c_j)^2 over j in index order from 0,
// with the multiply and the add rounded apart, exactly as squaredDistance
// sums, so every target gives the same bits. Compiled once per SIMD target;
// the best one the machine runs is chosen at the first call.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "centerDistances.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep
#include <hwy/highway.h>

#include "modelkit.h"

HWY_BEFORE_NAMESPACE();
namespace modelkit {
namespace HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

// Distances of pairs of vectors: every centre vector loaded serves two.
void CenterDistances(const double* vec, int vecNum, int dim, const double* centerByDim,
                     int centerNum, double* out) {
  const hn::ScalableTag<double> d;
  const int lanes = static_cast<int>(hn::Lanes(d));
  const size_t stride = static_cast<size_t>(centerNum);
  const size_t step = static_cast<size_t>(dim);
  int v = 0;
  for (; v + 2 <= vecNum; v += 2) {
    const double* a = vec + v * step;
    const double* b = a + step;
    double* outA = out + v * stride;
    double* outB = outA + stride;
    int k = 0;
    // Two vectors of centres by two data vectors: four independent chains.
    for (; k + 2 * lanes <= centerNum; k += 2 * lanes) {
      auto a0 = hn::Zero(d), a1 = hn::Zero(d), b0 = hn::Zero(d), b1 = hn::Zero(d);
      for (int j = 0; j < dim; j++) {
        const double* c = centerByDim + j * stride + k;
        const auto c0 = hn::LoadU(d, c), c1 = hn::LoadU(d, c + lanes);
        const auto va = hn::Set(d, a[j]), vb = hn::Set(d, b[j]);
        const auto da0 = hn::Sub(va, c0), da1 = hn::Sub(va, c1);
        const auto db0 = hn::Sub(vb, c0), db1 = hn::Sub(vb, c1);
        a0 = hn::Add(a0, hn::Mul(da0, da0));
        a1 = hn::Add(a1, hn::Mul(da1, da1));
        b0 = hn::Add(b0, hn::Mul(db0, db0));
        b1 = hn::Add(b1, hn::Mul(db1, db1));
      }
      hn::StoreU(a0, d, outA + k);
      hn::StoreU(a1, d, outA + k + lanes);
      hn::StoreU(b0, d, outB + k);
      hn::StoreU(b1, d, outB + k + lanes);
    }
    for (; k < centerNum; k++) {
      double sa = 0.0, sb = 0.0;
      for (int j = 0; j < dim; j++) {
        const double c = centerByDim[j * stride + k];
        const double da = a[j] - c, db = b[j] - c;
        sa += da * da;
        sb += db * db;
      }
      outA[k] = sa;
      outB[k] = sb;
    }
  }
  for (; v < vecNum; v++) {
    const double* a = vec + v * step;
    for (int k = 0; k < centerNum; k++) {
      double s = 0.0;
      for (int j = 0; j < dim; j++) {
        const double diff = a[j] - centerByDim[j * stride + k];
        s += diff * diff;
      }
      out[v * stride + k] = s;
    }
  }
}

}  // namespace HWY_NAMESPACE
}  // namespace modelkit
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace modelkit {
HWY_EXPORT(CenterDistances);
}  // namespace modelkit

void centerDistances(const double* vec, int vecNum, int dim, const double* centerByDim,
                     int centerNum, double* out) {
  HWY_DYNAMIC_DISPATCH(modelkit::CenterDistances)(vec, vecNum, dim, centerByDim, centerNum, out);
}
#endif
