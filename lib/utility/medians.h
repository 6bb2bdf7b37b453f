// Medians, sorting and the median filter.
#ifndef VOXKIT_UTILITY_MEDIANS_H
#define VOXKIT_UTILITY_MEDIANS_H

#include <algorithm>
#include <cmath>
#include <iterator>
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

namespace utility_detail {
// medianFilter of doubles over a sorted array of the window, SIMD on the
// best target of the machine (medianwindow.cpp), for windows of up to
// kSortedWindowVectors vectors of that target; n >= order required. Returns
// false, leaving v alone, for a longer window (a tree is faster there).
const int kSortedWindowVectors = 48;
bool slideSortedWindow(double* v, int n, int order);

// medianFilter over a multiset with an iterator on its lower middle
// element: O(log order) per element. The node of the leaving value carries
// the next arriving one, so the slide allocates nothing.
template <class T>
void slideTreeWindow(T* v, int n, int order) {
  const int half = order / 2;
  const MedianLess<T> less;
  std::vector<T> ring(v, v + order);
  std::multiset<T, MedianLess<T>> window(ring.begin(), ring.end(), less);
  auto mid = std::next(window.begin(), (order - 1) / 2);
  typename std::multiset<T, MedianLess<T>>::node_type spare;
  int oldest = 0;
  for (int i = half;; i++) {
    v[i] = order % 2 == 1 ? *mid : middleOfTwo(*mid, *std::next(mid));
    if (i == n - half - 1) break;
    // in comes the value after the window, out goes its first; mid keeps
    // its rank (equal values are inserted after their equals and the first
    // of them leaves)
    const T in = v[i - half + order], out = ring[oldest];
    ring[oldest] = in;
    if (++oldest == order) oldest = 0;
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

}  // namespace utility_detail

// In-place running median over windows of order elements; the first and
// last order/2 elements keep their values. Position i takes the median
// (vecMedian) of the unfiltered values at i - order/2 .. i - order/2 +
// order - 1; one window slides along the vector, allocating nothing per
// element. order < 1 is fatal.
template <class T>
void medianFilter(T* v, int n, int order) {
  if (order < 1) utility_detail::fatalAt("medianFilter needs an order of at least 1, order=" + std::to_string(order), 310);
  const int half = order / 2;
  if (n <= 0 || order == 1 || n - half - 1 < half) return;
  if constexpr (std::is_same<T, double>::value) {
    if (utility_detail::slideSortedWindow(v, n, order)) return;
  }
  utility_detail::slideTreeWindow(v, n, order);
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
