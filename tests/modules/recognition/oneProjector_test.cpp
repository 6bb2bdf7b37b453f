// The max-heap helpers: extraction order and the companion array.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <vector>

#include "oneProjector.h"

namespace {

TEST(Heap, ExtractsInDescendingOrderAndMovesTheCompanion) {
  std::mt19937 rng(109);
  std::uniform_int_distribution<int> value(0, 9);  // many ties
  for (int n = 1; n <= 40; n++) {
    std::vector<double> v(n), w(n), plain(n);
    for (int i = 0; i < n; i++) {
      v[i] = plain[i] = value(rng);
      w[i] = 100.0 * v[i] + i;  // remembers which value it travels with
    }
    std::vector<double> sorted = v;
    std::sort(sorted.begin(), sorted.end(), std::greater<double>());
    heap_build(n, plain.data());
    heap_build_2(n, v.data(), w.data());
    for (int size = n, k = 0; size > 0; k++) {
      ASSERT_EQ(plain[0], sorted[k]);
      ASSERT_EQ(v[0], sorted[k]);
      heap_del_max(size, plain.data());
      size = heap_del_max_2(size, v.data(), w.data());
      ASSERT_EQ(plain[size], sorted[k]);
      ASSERT_EQ(v[size], sorted[k]);
      ASSERT_EQ(static_cast<int>(w[size]) / 100, v[size]) << "companion left behind";
    }
  }
}

}  // namespace
