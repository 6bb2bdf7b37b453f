// Oracles of medianFilter.
#ifndef VOXKIT_PLAINMEDIAN_H
#define VOXKIT_PLAINMEDIAN_H

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <set>
#include <vector>

#include "utility.h"

// The direct running median: every window copied and its median selected
// anew (quadratic in the window).
template <class T>
void plainMedianFilter(T* v, int n, int order) {
  if (n <= 0) return;
  int half = order / 2;
  std::vector<T> input(v, v + n);
  for (int i = half; i <= n - half - 1; i++) v[i] = vecMedian(&input[i - half], order);
}

// The running median as a sorted multiset with an iterator on its lower
// middle element, one node allocated per value: the routine medianFilter
// had before its allocation-free windows, kept as the bit-for-bit oracle
// (which of two equal values, -0 and 0 or two NaNs, is the median).
template <class T>
void treeMedianFilter(T* v, int n, int order) {
  const int half = order / 2;
  if (n <= 0 || order == 1 || n - half - 1 < half) return;
  const std::vector<T> input(v, v + n);
  const utility_detail::MedianLess<T> less;
  std::multiset<T, utility_detail::MedianLess<T>> window(input.begin(), input.begin() + order, less);
  auto mid = std::next(window.begin(), (order - 1) / 2);
  for (int i = half;; i++) {
    v[i] = order % 2 == 1 ? *mid : utility_detail::middleOfTwo(*mid, *std::next(mid));
    if (i == n - half - 1) break;
    const T in = input[i - half + order], out = input[i - half];
    window.insert(in);
    if (less(in, *mid)) --mid;
    if (!less(*mid, out)) ++mid;
    window.erase(window.lower_bound(out));
  }
}

// The oracle of medianFilterOrNaN: treeMedianFilter, and the quiet NaN at
// each filtered position whose unfiltered window holds a NaN.
inline std::vector<double> treeMedianFilterOrNaN(const std::vector<double>& x, int order) {
  std::vector<double> y = x;
  const int n = static_cast<int>(x.size()), half = order / 2;
  treeMedianFilter(y.data(), n, order);
  if (order == 1) return y;
  for (int i = half; i <= n - half - 1; i++)
    if (std::any_of(x.begin() + (i - half), x.begin() + (i - half + order), [](double e) { return std::isnan(e); }))
      y[i] = std::numeric_limits<double>::quiet_NaN();
  return y;
}

#endif
