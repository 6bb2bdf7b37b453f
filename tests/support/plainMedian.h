// The direct running median: every window copied and its median selected
// anew (quadratic in the window). The oracle of medianFilter.
#ifndef VOXKIT_PLAINMEDIAN_H
#define VOXKIT_PLAINMEDIAN_H

#include <vector>

#include "utility.h"

template <class T>
void plainMedianFilter(T* v, int n, int order) {
  if (n <= 0) return;
  int half = order / 2;
  std::vector<T> input(v, v + n);
  for (int i = half; i <= n - half - 1; i++) v[i] = vecMedian(&input[i - half], order);
}

#endif
