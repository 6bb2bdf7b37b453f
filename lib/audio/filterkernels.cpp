// The recursive filter of cAudio::filter written into a separate output,
// compiled once per SIMD target. The forward sums of consecutive samples are
// independent: one sample per lane, each lane adding the same terms in the
// same order as the plain loop. The feedback sums depend on the outputs
// before them and run one sample at a time.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "filterkernels.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep
#include <hwy/highway.h>

#include <algorithm>
#include <cstddef>
#include <utility>

#include "filters.h"

HWY_BEFORE_NAMESPACE();
namespace filterkernels {
namespace HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

// The plain loop sums the feedback terms from 0, ((0 + t1) + t2) + ...;
// here they are summed from t1, one addition less between one output and
// the next. The two sums differ only where every term is -0 (-0 here, +0
// there), and forward - sum is the same for both then, the forward sum
// (also summed from 0) never being -0.
// y[i] = forward[i] - (a[1] y[i-1] + ... + a[na-1] y[i-na+1]) for i from
// `from` (at least na - 1) on, y holding the forward sums; na >= 2.
void feedback(const double* a, int na, double* y, ptrdiff_t from, ptrdiff_t n) {
  for (ptrdiff_t i = from; i < n; i++) {
    double sum = a[1] * y[i - 1];
    for (int k = 2; k < na; k++) sum += a[k] * y[i - k];
    y[i] = y[i] - sum;
  }
}

// c[0] last[0] + c[1] last[1] + ... in that order, one term more than K.
template <size_t... K>
HWY_INLINE double termSum(const double* c, const double* last, std::index_sequence<K...>) {
  double sum = c[0] * last[0];
  ((sum += c[K + 1] * last[K + 1]), ...);
  return sum;
}

// The forward sum of sample i, k < nb <= i + 1: the plain loop's order.
HWY_INLINE double forwardSum(const double* b, int nb, const double* x, ptrdiff_t i) {
  double forward = 0;
  for (int k = 0; k < nb; k++) forward += b[k] * x[i - k];
  return forward;
}

// The same for na = 1 + sizeof...(K), with the coefficients and the last
// outputs held in registers rather than read back from y. With kFused the
// forward sums are computed here, from b and x, in the time the feedback
// sum of each sample waits for the sample before; otherwise y holds them.
template <bool kFused, size_t... K>
void feedbackOf(const double* b, int nb, const double* x, const double* a, double* y, ptrdiff_t from,
                ptrdiff_t n, std::index_sequence<K...>) {
  constexpr size_t count = sizeof...(K);
  if (from >= n) return;
  const double c[count] = {a[K + 1]...};
  double last[count] = {y[from - 1 - static_cast<ptrdiff_t>(K)]...};  // last[k] = y[i - 1 - k]
  for (ptrdiff_t i = from; i < n; i++) {
    const double forward = kFused ? forwardSum(b, nb, x, i) : y[i];
    const double out = forward - termSum(c, last, std::make_index_sequence<count - 1>());
    y[i] = out;
    // shift by one, from the oldest; last[0] becomes out
    ((last[count - 1 - K] = K + 1 < count ? last[count - 2 - K] : out), ...);
  }
}

template <bool kFused, int NA>
void feedbackOf(const double* b, int nb, const double* x, const double* a, double* y, ptrdiff_t from,
                ptrdiff_t n) {
  feedbackOf<kFused>(b, nb, x, a, y, from, n, std::make_index_sequence<NA - 1>());
}

// Runs feedbackOf<kFused, na> for na from 2 to 9; false for other na.
template <bool kFused>
bool registerFeedback(const double* b, int nb, const double* x, const double* a, int na, double* y,
                      ptrdiff_t from, ptrdiff_t n) {
  switch (na) {
    case 2: feedbackOf<kFused, 2>(b, nb, x, a, y, from, n); return true;
    case 3: feedbackOf<kFused, 3>(b, nb, x, a, y, from, n); return true;
    case 4: feedbackOf<kFused, 4>(b, nb, x, a, y, from, n); return true;
    case 5: feedbackOf<kFused, 5>(b, nb, x, a, y, from, n); return true;
    case 6: feedbackOf<kFused, 6>(b, nb, x, a, y, from, n); return true;
    case 7: feedbackOf<kFused, 7>(b, nb, x, a, y, from, n); return true;
    case 8: feedbackOf<kFused, 8>(b, nb, x, a, y, from, n); return true;
    case 9: feedbackOf<kFused, 9>(b, nb, x, a, y, from, n); return true;
    default: return false;
  }
}

// Up to this many forward terms are summed inside the feedback loop, where
// the wait for the previous output leaves the time for them.
const int kFusedTerms = 8;

void FilterInto(const double* b, int nb, const double* a, int na, const double* x, double* y, int len) {
  const hn::ScalableTag<double> d;
  using V = hn::Vec<decltype(d)>;
  const ptrdiff_t N = static_cast<ptrdiff_t>(hn::Lanes(d)), n = len;
  // 1. The first samples, whose sums stop at k = i: the plain loop.
  const ptrdiff_t head = std::min<ptrdiff_t>(std::max({nb, na, 1}) - 1, n);
  for (ptrdiff_t i = 0; i < head; i++) {
    double forward = 0, back = 0;
    for (ptrdiff_t k = 0; k <= i && k < nb; k++) forward += b[k] * x[i - k];
    for (ptrdiff_t k = 1; k <= i && k < na; k++) back += a[k] * y[i - k];
    y[i] = forward - back;
  }
  // 2. Short forward sums with feedback from registers: in one loop.
  if (nb <= kFusedTerms && registerFeedback<true>(b, nb, x, a, na, y, head, n)) return;
  // 3. Forward sums from there on, four vectors of samples at a time.
  ptrdiff_t i = head;
  for (; i + 4 * N <= n; i += 4 * N) {
    V s0 = hn::Zero(d), s1 = hn::Zero(d), s2 = hn::Zero(d), s3 = hn::Zero(d);
    for (int k = 0; k < nb; k++) {
      const V bk = hn::Set(d, b[k]);
      const double* p = x + i - k;
      s0 = hn::Add(s0, hn::Mul(bk, hn::LoadU(d, p)));
      s1 = hn::Add(s1, hn::Mul(bk, hn::LoadU(d, p + N)));
      s2 = hn::Add(s2, hn::Mul(bk, hn::LoadU(d, p + 2 * N)));
      s3 = hn::Add(s3, hn::Mul(bk, hn::LoadU(d, p + 3 * N)));
    }
    hn::StoreU(s0, d, y + i);
    hn::StoreU(s1, d, y + i + N);
    hn::StoreU(s2, d, y + i + 2 * N);
    hn::StoreU(s3, d, y + i + 3 * N);
  }
  for (; i + N <= n; i += N) {
    V s = hn::Zero(d);
    for (int k = 0; k < nb; k++) s = hn::Add(s, hn::Mul(hn::Set(d, b[k]), hn::LoadU(d, x + i - k)));
    hn::StoreU(s, d, y + i);
  }
  for (; i < n; i++) y[i] = forwardSum(b, nb, x, i);
  // 4. Feedback in sample order (without it y[i] = forward - 0, which is
  // forward).
  if (na >= 2 && !registerFeedback<false>(b, nb, x, a, na, y, head, n)) feedback(a, na, y, head, n);
}

}  // namespace HWY_NAMESPACE
}  // namespace filterkernels
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace filterkernels {
HWY_EXPORT(FilterInto);
}  // namespace filterkernels

void filterInto(const double* b, int nb, const double* a, int na, const double* x, double* y, int n) {
  HWY_DYNAMIC_DISPATCH(filterkernels::FilterInto)(b, nb, a, na, x, y, n);
}
#endif
