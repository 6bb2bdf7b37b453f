// Medians, sorting and the median filter.
#ifndef VOXKIT_UTILITY_MEDIANS_H
#define VOXKIT_UTILITY_MEDIANS_H

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <set>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "fatal.h"

namespace utility_detail {
// Ordering for selection: NaN after every number, so the order is strict and weak.
template <class T>
struct MedianLess {
  bool operator()(const T& a, const T& b) const {
    if constexpr (std::is_floating_point<T>::value)
      return a < b || (!std::isnan(a) && std::isnan(b));
    else
      return a < b;
  }
};

// The median of two middle values: their mean, truncated toward zero for
// integers (summed in 64 bits).
template <class T>
T middleOfTwo(T lower, T upper) {
  if constexpr (std::is_integral<T>::value)
    return static_cast<T>((static_cast<long long>(lower) + static_cast<long long>(upper)) / 2);
  else
    return static_cast<T>((lower + upper) * 0.5);
}
}  // namespace utility_detail

// Partitions v[lo..hi] around v[lo]: smaller elements left, the rest right.
template <class T>
void split4vecMedian(T* v, int lo, int hi, int* pos) {
  T pivot = v[lo];
  int j = lo;
  for (int i = lo + 1; i <= hi; i++)
    if (v[i] < pivot) {
      j++;
      if (i != j) std::swap(v[i], v[j]);
    }
  std::swap(v[lo], v[j]);
  *pos = j;
}

// Median of v[0..n-1] (v unchanged); for an even n the mean of the two
// middle values, truncated toward zero for integers. NaN ranks above every
// number. n < 1 is fatal.
template <class T>
T vecMedian(const T* v, int n) {
  if (n < 1) utility_detail::fatalAt("vecMedian needs at least one element, n=" + std::to_string(n), 293);
  std::vector<T> copy(v, v + n);
  int k = (n - 1) / 2;
  utility_detail::MedianLess<T> less;
  std::nth_element(copy.begin(), copy.begin() + k, copy.end(), less);
  if (n % 2 == 1) return copy[k];
  T upper = *std::min_element(copy.begin() + k + 1, copy.end(), less);
  return utility_detail::middleOfTwo(copy[k], upper);
}

// vecMedian, but NaN when v holds a NaN (the median as the host computes
// it); infinities are numbers.
template <class T>
T vecMedianOrNaN(const T* v, int n) {
  if constexpr (std::is_floating_point<T>::value) {
    if (n >= 1 && std::any_of(v, v + n, [](T x) { return std::isnan(x); }))
      return std::numeric_limits<T>::quiet_NaN();
  }
  return vecMedian(v, n);
}

// vecMedianOrNaN of doubles, the same bits, without copying v: the values
// are ranked by their bits (as integers ordered like the numbers) and the
// range holding the middle ranks is narrowed 16 bits at a time by counting,
// reading v once per step, until few enough values are left to select
// among. Memory of a few tables whatever n, except for a zero median among
// zeros of both signs: which zero comes out depends on how the selection of
// vecMedianOrNaN moves them, so that one runs on a copy. n < 1 is fatal.
double vecMedianOrNaNLong(const double* v, int n);

namespace utility_detail {
// medianFilter of doubles over a sorted array of the window, SIMD on the
// best target of the machine (medianwindow.cpp), for windows of up to
// kSortedWindowVectors vectors of that target; n >= order required. With
// nanGivesNaN a window holding NaN gives NaN (medianFilterOrNaN). Returns
// false, leaving v alone, for a longer window (a tree is faster there).
const int kSortedWindowVectors = 48;
bool slideSortedWindow(double* v, int n, int order, bool nanGivesNaN);

// medianFilter over a multiset with an iterator on its lower middle
// element: O(log order) per element. The node of the leaving value carries
// the next arriving one, so the slide allocates nothing. kNaNGivesNaN: the
// window holds NaN as +Inf and counts them, and a window that counts one
// gives NaN (the other windows hold only their own values).
template <class T, bool kNaNGivesNaN = false>
void slideTreeWindow(T* v, int n, int order) {
  static_assert(!kNaNGivesNaN || std::is_floating_point<T>::value, "NaN needs a floating-point type");
  const int half = order / 2;
  const MedianLess<T> less;
  const auto held = [](T x) {
    if constexpr (kNaNGivesNaN) return std::isnan(x) ? std::numeric_limits<T>::infinity() : x;
    return x;
  };
  std::vector<T> ring(v, v + order);
  std::multiset<T, MedianLess<T>> window(less);
  int nans = 0;
  for (const T& x : ring) {
    window.insert(held(x));
    if constexpr (kNaNGivesNaN) nans += std::isnan(x);
  }
  auto mid = std::next(window.begin(), (order - 1) / 2);
  typename std::multiset<T, MedianLess<T>>::node_type spare;
  int oldest = 0;
  for (int i = half;; i++) {
    v[i] = order % 2 == 1 ? *mid : middleOfTwo(*mid, *std::next(mid));
    if constexpr (kNaNGivesNaN) {
      if (nans > 0) v[i] = std::numeric_limits<T>::quiet_NaN();
    }
    if (i == n - half - 1) break;
    // in comes the value after the window, out goes its first; mid keeps
    // its rank (equal values are inserted after their equals and the first
    // of them leaves)
    const T arriving = v[i - half + order], leaving = ring[oldest];
    ring[oldest] = arriving;
    if (++oldest == order) oldest = 0;
    if constexpr (kNaNGivesNaN) nans += std::isnan(arriving) - std::isnan(leaving);
    const T in = held(arriving), out = held(leaving);
    if (spare.empty()) {
      window.insert(in);
    } else {
      spare.value() = in;
      window.insert(std::move(spare));
    }
    if (less(in, *mid)) --mid;
    if (!less(*mid, out)) ++mid;
    spare = window.extract(window.lower_bound(out));
  }
}

// medianFilter (kNaNGivesNaN false) and medianFilterOrNaN (true); who names
// the routine in the fatal message.
template <class T, bool kNaNGivesNaN>
void runningMedian(T* v, int n, int order, const char* who) {
  if (order < 1) fatalAt(std::string(who) + " needs an order of at least 1, order=" + std::to_string(order), 310);
  const int half = order / 2;
  if (n <= 0 || order == 1 || n - half - 1 < half) return;
  if constexpr (std::is_same<T, double>::value) {
    if (slideSortedWindow(v, n, order, kNaNGivesNaN)) return;
  }
  if constexpr (kNaNGivesNaN) {
    if (std::any_of(v, v + n, [](T x) { return std::isnan(x); })) {
      slideTreeWindow<T, true>(v, n, order);
      return;
    }
  }
  slideTreeWindow<T, false>(v, n, order);
}

}  // namespace utility_detail

// In-place running median over windows of order elements; the first and
// last order/2 elements keep their values. Position i takes the median
// (vecMedian) of the unfiltered values at i - order/2 .. i - order/2 +
// order - 1; one window slides along the vector, allocating nothing per
// element. order < 1 is fatal.
template <class T>
void medianFilter(T* v, int n, int order) {
  utility_detail::runningMedian<T, false>(v, n, order, "medianFilter");
}

// medianFilter whose positions take vecMedianOrNaN of their windows: NaN
// where the window holds a NaN. The first and last order/2 elements keep
// their values, NaN included.
template <class T>
void medianFilterOrNaN(T* v, int n, int order) {
  utility_detail::runningMedian<T, std::is_floating_point<T>::value>(v, n, order, "medianFilterOrNaN");
}

// Median of values in 0..histLen-1 by counting them in hist[0..histLen-1].
// Values outside are reported and counted in the nearest end bin.
int vecMedianByCounting(const int* v, int n, int* hist, int histLen);

// Ascending sort of v[start..end]; every swap is applied to index too.
// The smaller side is sorted first by recursion, the larger one by the loop.
template <class T>
void quickSort(T* v, int start, int end, int* index) {
  while (start < end) {
    T pivot = v[start];
    int i = start, j = end + 1;
    for (;;) {
      do i++; while (v[i] < pivot && i < end);
      do j--; while (v[j] > pivot && j > start);
      if (i >= j) break;
      std::swap(v[i], v[j]);
      std::swap(index[i], index[j]);
    }
    std::swap(v[start], v[j]);
    std::swap(index[start], index[j]);
    if (j - start < end - j) {
      quickSort(v, start, j - 1, index);
      start = j + 1;
    } else {
      quickSort(v, j + 1, end, index);
      end = j - 1;
    }
  }
}

// sorted = v ascending, index[k] = position in v of sorted[k].
template <class T>
void mySort(const T* v, int n, T* sorted, int* index) {
  for (int i = 0; i < n; i++) {
    sorted[i] = v[i];
    index[i] = i;
  }
  quickSort(sorted, 0, n - 1, index);
}

// Comparators for qsort: -1, 0 or 1.
int sortFunction(const void* a, const void* b);
int doubleSortFunction(const void* a, const void* b);
int floatSortFunction(const void* a, const void* b);
int intSortFunction(const void* a, const void* b);

#endif
