// The sorted window of the running median of doubles, compiled once per SIMD
// target.
//
// The window is a sorted array of order values, padded to whole vectors.
// Each step writes the next window in one pass in which every element is
// chosen from its own neighbourhood: the leaving value goes (the first of
// its equals), the arriving one comes in after its equals. No branch
// depends on the data, and the order is the one a multiset keeps: equal
// values (-0 and 0, NaNs) in arrival order, NaN after every number. Where a
// window holding NaN gives NaN, the array holds NaN as +Inf and a count of
// them decides.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "medianwindow.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep
#include <hwy/aligned_allocator.h>
#include <hwy/highway.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "medians.h"

HWY_BEFORE_NAMESPACE();
namespace utility_detail {
namespace HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

// What the input holds and how its NaNs are kept: none; ranked after every
// number; held as +Inf and counted, a window that counts one giving NaN.
enum class Held { numbers, nanLast, nanAsInf };

inline bool isNaN(double x) { return std::isnan(x); }

// less(a, b) lane by lane: a before b, NaN after every number.
template <bool kNaN, class D, class V>
HWY_INLINE auto Before(D, V a, V b) {
  const auto lt = hn::Lt(a, b);
  if (!kNaN) return lt;
  return hn::Or(lt, hn::AndNot(hn::IsNaN(a), hn::IsNaN(b)));
}

template <Held kHeld>
void slide(double* v, int n, int order) {
  constexpr bool kNaN = kHeld == Held::nanLast;
  const auto held = [](double x) {
    return kHeld == Held::nanAsInf && isNaN(x) ? std::numeric_limits<double>::infinity() : x;
  };
  const hn::ScalableTag<double> d;
  const int N = static_cast<int>(hn::Lanes(d));
  const int m = order, M = (m + N - 1) / N * N, half = m / 2, k = (m - 1) / 2;

  // Two windows, each with one vector of margin on both sides; what
  // margins and pads hold is never used.
  const size_t span = static_cast<size_t>(M) + 2 * static_cast<size_t>(N);
  auto buffer = hwy::AllocateAligned<double>(2 * span);
  std::fill(buffer.get(), buffer.get() + 2 * span, 0.0);
  double* s = buffer.get() + N;
  double* t = s + span;
  std::vector<double> ring(v, v + m);  // the raw window: v is overwritten behind it
  std::transform(ring.begin(), ring.end(), s, held);
  std::stable_sort(s, s + m, MedianLess<double>());
  int nans = kHeld == Held::nanAsInf ? static_cast<int>(std::count_if(ring.begin(), ring.end(), isNaN)) : 0;

  // Lane rotations by one: up takes lane l + 1, down lane l - 1.
  const hn::RebindToSigned<decltype(d)> di;
  const auto lane = hn::Iota(di, 0), lanes = hn::Set(di, N), oneLane = hn::Set(di, 1);
  const auto up = hn::IndicesFromVec(
      d, hn::Sub(hn::Add(lane, oneLane), hn::IfThenElseZero(hn::Eq(lane, hn::Sub(lanes, oneLane)), lanes)));
  const auto down =
      hn::IndicesFromVec(d, hn::Add(hn::Sub(lane, oneLane), hn::IfThenElseZero(hn::Eq(lane, hn::Zero(di)), lanes)));
  const auto first = hn::Iota(d, 0.0), step = hn::Set(d, static_cast<double>(N));
  const auto firstLane = hn::Eq(first, hn::Zero(d));
  const auto lastLane = hn::Eq(first, hn::Set(d, static_cast<double>(N - 1)));
  const auto one = hn::Set(d, 1.0), last = hn::Set(d, static_cast<double>(m - 1));

  int oldest = 0;
  for (int i = half;; i++) {
    v[i] = m % 2 == 1 ? s[k] : middleOfTwo(s[k], s[k + 1]);
    if constexpr (kHeld == Held::nanAsInf) {
      if (nans > 0) v[i] = std::numeric_limits<double>::quiet_NaN();
    }
    if (i == n - half - 1) break;
    const double arriving = v[i - half + m], leaving = ring[oldest];
    ring[oldest] = arriving;
    if (++oldest == m) oldest = 0;
    if constexpr (kHeld == Held::nanAsInf) nans += isNaN(arriving) - isNaN(leaving);
    const double in = held(arriving), out = held(leaving);

    // Lane j of each vector: r = R[j] and rPrev = R[j - 1], where R is the
    // window without out (s[j] while s[j] is before out, else s[j + 1]);
    // the new window holds R[j] while R[j] is not after in, then in, then
    // R[j - 1]. R[-1] counts as before in and R[m - 1] as after it.
    const auto vin = hn::Set(d, in), vout = hn::Set(d, out);
    auto idx = first;
    auto cur = hn::Load(d, s);
    auto prevDown = hn::TableLookupLanes(hn::Load(d, s - N), down);
    auto curDown = hn::TableLookupLanes(cur, down);
    auto curUp = hn::TableLookupLanes(cur, up);
    for (int j = 0; j < M; j += N) {
      const auto next = hn::Load(d, s + j + N);
      const auto nextUp = hn::TableLookupLanes(next, up);
      const auto right = hn::IfThenElse(lastLane, nextUp, curUp);     // s[j + 1]
      const auto left = hn::IfThenElse(firstLane, prevDown, curDown);  // s[j - 1]
      const auto r = hn::IfThenElse(Before<kNaN>(d, cur, vout), cur, right);
      const auto rPrev = hn::IfThenElse(Before<kNaN>(d, left, vout), left, cur);
      const auto keep = hn::AndNot(Before<kNaN>(d, vin, r), hn::Lt(idx, last));
      const auto shift = hn::And(Before<kNaN>(d, vin, rPrev), hn::Ge(idx, one));
      hn::Store(hn::IfThenElse(keep, r, hn::IfThenElse(shift, rPrev, vin)), d, t + j);
      prevDown = curDown;
      cur = next;
      curUp = nextUp;
      curDown = hn::TableLookupLanes(next, down);
      idx = hn::Add(idx, step);
    }
    std::swap(s, t);
  }
}

bool SlideSortedWindow(double* v, int n, int order, bool nanGivesNaN) {
  const hn::ScalableTag<double> d;
  if (order > kSortedWindowVectors * static_cast<int>(hn::Lanes(d))) return false;
  if (!std::any_of(v, v + n, isNaN))
    slide<Held::numbers>(v, n, order);
  else if (nanGivesNaN)
    slide<Held::nanAsInf>(v, n, order);
  else
    slide<Held::nanLast>(v, n, order);
  return true;
}

}  // namespace HWY_NAMESPACE
}  // namespace utility_detail
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace utility_detail {
HWY_EXPORT(SlideSortedWindow);

bool slideSortedWindow(double* v, int n, int order, bool nanGivesNaN) {
  return HWY_DYNAMIC_DISPATCH(SlideSortedWindow)(v, n, order, nanGivesNaN);
}
}  // namespace utility_detail
#endif
