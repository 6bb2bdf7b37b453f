// Recursive least-squares updates of up to kFixedRegressors regressors on
// fixed-size arrays, SIMD lanes across the rows (or columns) of S and P, and
// the rows of small Vandermonde matrices, SIMD lanes across the points.
// Each lane does the operations of the row-pointer steps of
// adaptiveSolverStep in their order, the multiply and the add rounded apart
// and every sum started from 0, so every target gives their bits. S is held
// twice, by rows and by columns: a product with S then runs down lanes.
// Compiled once per SIMD target; the best one the machine runs is chosen at
// the first call.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "regressionRows.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep
#include <hwy/aligned_allocator.h>
#include <hwy/highway.h>

#include <algorithm>
#include <cmath>

#include "regression.h"

HWY_BEFORE_NAMESPACE();
namespace regression {
namespace HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

template <int N>
void updates(int len, double lambda, int rows, const double* A, const double* B, double* S,
             double* P) {
  using D = hn::CappedTag<double, (N <= 1 ? 1 : N <= 2 ? 2 : N <= 4 ? 4 : 8)>;
  const D d;
  constexpr int L = static_cast<int>(hn::MaxLanes(D()));
  constexpr int W = (N + L - 1) / L * L;  // a row padded to whole vectors

  // byRow[i][j] = byColumn[j][i] = S[i][j]; byTarget[j][i] = P[i][j]. Pads
  // stay finite and meet the real lanes in no operation.
  HWY_ALIGN double byRow[N][W] = {}, byColumn[N][W] = {}, tmp1[W], tmp3[W];
  auto byTarget = hwy::AllocateAligned<double>(static_cast<size_t>(len) * W);
  for (int i = 0; i < N; i++)
    for (int j = 0; j < N; j++) byRow[i][j] = byColumn[j][i] = S[i * N + j];
  for (int j = 0; j < len; j++)
    for (int i = 0; i < W; i++) byTarget[j * W + i] = i < N ? P[i * len + j] : 0.0;

  const auto zero = hn::Zero(d), forget = hn::Set(d, 1.0 / lambda);
  for (int r = 0; r < rows; r++) {
    const double* a = A + static_cast<size_t>(r) * N;
    const double* b = B + static_cast<size_t>(r) * len;
    // 4. tmp1 = S a (lanes i), g = a' tmp1.
    for (int v = 0; v < W; v += L) {
      auto sum = zero;
      for (int k = 0; k < N; k++) sum = hn::Add(sum, hn::Mul(hn::Load(d, byColumn[k] + v), hn::Set(d, a[k])));
      hn::Store(sum, d, tmp1 + v);
    }
    double g = 0;
    for (int k = 0; k < N; k++) g += a[k] * tmp1[k];
    // 5. tmp3 = a' S (lanes j); tmp4 = tmp1 tmp3 / (lambda + g);
    // 6. S = (S - tmp4) / lambda, by rows and by columns.
    for (int v = 0; v < W; v += L) {
      auto sum = zero;
      for (int k = 0; k < N; k++) sum = hn::Add(sum, hn::Mul(hn::Set(d, a[k]), hn::Load(d, byRow[k] + v)));
      hn::Store(sum, d, tmp3 + v);
    }
    const auto scale = hn::Set(d, 1.0 / (lambda + g));
    for (int i = 0; i < N; i++)
      for (int v = 0; v < W; v += L) {
        const auto tmp4 = hn::Mul(hn::Add(zero, hn::Mul(hn::Set(d, tmp1[i]), hn::Load(d, tmp3 + v))), scale);
        hn::Store(hn::Mul(hn::Sub(hn::Load(d, byRow[i] + v), tmp4), forget), d, byRow[i] + v);
      }
    for (int j = 0; j < N; j++)
      for (int v = 0; v < W; v += L) {
        const auto tmp4 = hn::Mul(hn::Add(zero, hn::Mul(hn::Load(d, tmp1 + v), hn::Set(d, tmp3[j]))), scale);
        hn::Store(hn::Mul(hn::Sub(hn::Load(d, byColumn[j] + v), tmp4), forget), d, byColumn[j] + v);
      }
    // 7. and 8., target by target: e = b - a' P; tmp6 = a e; P = P + S tmp6
    // (lanes i, with the new S).
    for (int j = 0; j < len; j++) {
      double* p = byTarget.get() + static_cast<size_t>(j) * W;
      double sum = 0;
      for (int k = 0; k < N; k++) sum += a[k] * p[k];
      const double e = b[j] - sum;
      double tmp6[N];
      for (int k = 0; k < N; k++) {
        double product = 0;
        product += a[k] * e;
        tmp6[k] = product;
      }
      for (int v = 0; v < W; v += L) {
        auto tmp7 = zero;
        for (int k = 0; k < N; k++) tmp7 = hn::Add(tmp7, hn::Mul(hn::Load(d, byColumn[k] + v), hn::Set(d, tmp6[k])));
        hn::Store(hn::Add(hn::Load(d, p + v), tmp7), d, p + v);
      }
    }
  }
  for (int i = 0; i < N; i++)
    for (int j = 0; j < N; j++) S[i * N + j] = byRow[i][j];
  for (int j = 0; j < len; j++)
    for (int i = 0; i < N; i++) P[i * len + j] = byTarget[j * W + i];
}

// Dekker's product, lane by lane: p + e = a b exactly.
template <class D, class V>
HWY_INLINE void TwoProduct(D d, V a, V b, V& p, V& e) {
  p = hn::Mul(a, b);
  const auto split = hn::Set(d, 134217729.0);  // 2^27 + 1
  auto t = hn::Mul(split, a);
  const auto aHigh = hn::Sub(t, hn::Sub(t, a)), aLow = hn::Sub(a, aHigh);
  t = hn::Mul(split, b);
  const auto bHigh = hn::Sub(t, hn::Sub(t, b)), bLow = hn::Sub(b, bHigh);
  e = hn::Add(hn::Add(hn::Add(hn::Sub(hn::Mul(aHigh, bHigh), p), hn::Mul(aHigh, bLow)), hn::Mul(aLow, bHigh)),
              hn::Mul(aLow, bLow));
}

// exactPowers over lanes of x: the same products, the same test of which
// double pow gives (in the carried range every power is normal and finite,
// so its last place is its power of two times 2^-52), std::pow where the
// test fails.
void VandermondeRows(const double* x, int count, int order, double* A) {
  const hn::ScalableTag<double> d;
  constexpr size_t kLanes = hn::MaxLanes(hn::ScalableTag<double>());
  const int L = static_cast<int>(hn::Lanes(d)), cols = order + 1;
  HWY_ALIGN double in[kLanes], open[kLanes], column[kFixedRegressors][kLanes];
  const auto exponentBits = hn::Set(d, HUGE_VAL), lastPlace = hn::Set(d, 0x1p-52), near = hn::Set(d, 0.44);
  const auto low = hn::Set(d, 0x1p-900), high = hn::Set(d, 0x1p900);
  for (int i = 0; i < count; i += L) {
    const int here = std::min(L, count - i);
    for (int lane = 0; lane < L; lane++) in[lane] = lane < here ? x[i + lane] : 1.0;
    const auto v = hn::Load(d, in);
    auto carried = hn::And(hn::Ge(hn::Abs(v), hn::Set(d, 0x1p-100)), hn::Le(hn::Abs(v), hn::Set(d, 0x1p100)));
    auto h = v, l = hn::Zero(d), openBits = hn::Zero(d);
    for (int k = 1; k <= order; k++) {
      if (k > 1) {
        decltype(h) p, e;
        TwoProduct(d, h, v, p, e);
        const auto rest = hn::Add(e, hn::Mul(l, v));
        h = hn::Add(p, rest);
        l = hn::Sub(rest, hn::Sub(h, p));
        carried = hn::And(carried, hn::And(hn::Ge(hn::Abs(h), low), hn::Le(hn::Abs(h), high)));
      }
      const auto binade = hn::And(hn::Abs(h), exponentBits);
      const auto ok = hn::And(carried, hn::And(hn::Ne(hn::Abs(h), binade),
                                               hn::Lt(hn::Abs(l), hn::Mul(near, hn::Mul(binade, lastPlace)))));
      hn::Store(h, d, column[k]);
      openBits = hn::Add(openBits, hn::IfThenElseZero(hn::Not(ok), hn::Set(d, static_cast<double>(1u << k))));
    }
    hn::Store(openBits, d, open);
    for (int lane = 0; lane < here; lane++) {
      double* row = A + static_cast<size_t>(i + lane) * cols;
      row[order] = 1.0;
      for (int k = 1; k <= order; k++) row[order - k] = column[k][lane];
      for (unsigned bits = static_cast<unsigned>(open[lane]); bits != 0; bits &= bits - 1) {
        const int k = __builtin_ctz(bits);
        row[order - k] = std::pow(x[i + lane], k);
      }
    }
  }
}

void FixedSizeUpdates(int n, int len, double lambda, int rows, const double* A, const double* B,
                      double* S, double* P) {
  static_assert(kFixedRegressors == 8, "one case per size");
  switch (n) {
    case 1: return updates<1>(len, lambda, rows, A, B, S, P);
    case 2: return updates<2>(len, lambda, rows, A, B, S, P);
    case 3: return updates<3>(len, lambda, rows, A, B, S, P);
    case 4: return updates<4>(len, lambda, rows, A, B, S, P);
    case 5: return updates<5>(len, lambda, rows, A, B, S, P);
    case 6: return updates<6>(len, lambda, rows, A, B, S, P);
    case 7: return updates<7>(len, lambda, rows, A, B, S, P);
    case 8: return updates<8>(len, lambda, rows, A, B, S, P);
    default: return;
  }
}

}  // namespace HWY_NAMESPACE
}  // namespace regression
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace regression {
HWY_EXPORT(FixedSizeUpdates);
HWY_EXPORT(VandermondeRows);
}  // namespace regression

void vandermondeRows(const double* x, int count, int order, double* A) {
  HWY_DYNAMIC_DISPATCH(regression::VandermondeRows)(x, count, order, A);
}

void fixedSizeUpdates(int n, int len, double lambda, int rows, const double* A, const double* B,
                      double* S, double* P) {
  HWY_DYNAMIC_DISPATCH(regression::FixedSizeUpdates)(n, len, lambda, rows, A, B, S, P);
}
#endif
