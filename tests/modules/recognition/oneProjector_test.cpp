// The max-heap helpers: extraction order and the companion array.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <random>
#include <vector>

#include "oneProjector.h"
#include "sameBits.h"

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

// The descending sort that moves a companion: keys in order, every pair
// kept, whether it splits, sorts short ranges by insertion or turns to the
// heap sort at once.
TEST(Projection, SortDescendingMovesTheCompanion) {
  std::mt19937 rng(3);
  std::uniform_int_distribution<int> value(-20, 20);
  for (int n : {0, 1, 2, 16, 17, 200, 5000})
    for (int depth : {0, 1, -1}) {
      std::vector<double> key(n), with(n);
      std::vector<std::pair<double, double>> pairs(n);
      for (int i = 0; i < n; i++) {
        key[i] = value(rng) * (i % 3 == 0 ? 1e-3 : 1.0);  // ties and near ties
        with[i] = 100.0 * i;
        pairs[i] = {key[i], with[i]};
      }
      sortDescendingWith(key.data(), with.data(), n, depth);
      EXPECT_TRUE(std::is_sorted(key.begin(), key.end(), std::greater<double>())) << n << " " << depth;
      std::vector<std::pair<double, double>> moved(n);
      for (int i = 0; i < n; i++) moved[i] = {key[i], with[i]};
      std::sort(pairs.begin(), pairs.end());
      std::sort(moved.begin(), moved.end());
      EXPECT_EQ(moved, pairs) << "pairs broken, n " << n << ", depth " << depth;
    }
}

// The projections that sort only the values above an estimate of the
// threshold against the heap versions they replace: the same bits in x and
// the same count, for every kind of tau (nothing kept but one value, some,
// most, all but the smallest, all) on values with and without ties, and in
// the weighted form ties of equal ratios with one weight, with several
// (where the heap's order decides the sums), and a stop among them.
TEST(Projection, SortedWalkGivesTheHeapsBits) {
  std::mt19937 rng(68);
  std::normal_distribution<double> noise;
  std::uniform_int_distribution<int> small(-2, 6);
  std::uniform_int_distribution<int> weightPick(1, 3);
  // Each case gives a value and its weight.
  struct Case {
    const char* why;
    std::function<std::pair<double, double>()> pick;
  } cases[] = {
      {"Gaussian values and weights", [&] { return std::make_pair(noise(rng) + 1, 0.5 + std::abs(noise(rng))); }},
      {"whole values, one weight", [&] { return std::make_pair(small(rng) + 0.0, 1.0); }},
      {"whole values and weights", [&] { return std::make_pair(small(rng) + 0.0, weightPick(rng) + 0.0); }},
      {"whole ratios from unequal weights", [&] {
         const double w = weightPick(rng);
         return std::make_pair(w * small(rng), w);
       }},
      {"equal ratios, fractional weights (sums that round)", [&] {
         const double w = 0.3 + std::abs(noise(rng));
         return std::make_pair(0.5 * small(rng) * w, w);
       }},
      {"zeros and negatives, unequal weights", [&] {
         return std::make_pair(std::max(-1, small(rng) - 3) + 0.0, 0.25 * weightPick(rng));
       }},
      {"huge values", [&] { return std::make_pair(1e307 * (small(rng) + 3), weightPick(rng) + 0.0); }},
      {"tiny weights", [&] { return std::make_pair(noise(rng) + 1, 1e-300 * weightPick(rng)); }},
  };
  for (const Case& c : cases)
    for (int n : {1, 2, 7, 100, 3000}) {
      std::vector<double> b(n), d(n);
      for (int i = 0; i < n; i++) std::tie(b[i], d[i]) = c.pick();
      double sum = 0, positive = 0, weighted = 0;
      std::vector<double> sorted = b;
      std::sort(sorted.begin(), sorted.end(), std::greater<double>());
      for (int i = 0; i < n; i++) {
        sum += b[i];
        positive += std::max(0.0, b[i]);
        weighted += d[i] * b[i];
      }
      // the last four stop at or near the smallest values, zeros included
      const double taus[] = {0, 1e-300, 1, 0.25 * positive, 0.5 * n, 0.9 * positive,
                             positive - std::max(0.0, sorted[n - 1]), 0.99 * sum, 0.99 * weighted,
                             weighted, 2 * positive + 1};
      for (double tau : taus) {
        std::vector<double> x(n, 7), plain = b, dWork = d;
        const std::string what = std::string(c.why) + ", n " + std::to_string(n) + ", tau " +
                                 std::to_string(tau);
        int plainCount = heapProjectD(plain.data(), b.data(), dWork.data(), d.data(), tau, n);
        EXPECT_EQ(projectD(x.data(), b.data(), d.data(), tau, n), plainCount) << what << ", weighted";
        EXPECT_TRUE(sameBits(x, plain)) << what << ", weighted";
        plain = b;
        plainCount = heapProjectI(plain.data(), b.data(), tau, n);
        // rounds of the estimate: none (every value in growing sorted chunks), one, settled
        for (int rounds : {0, 1, projectEstimateRounds}) {
          std::fill(x.begin(), x.end(), 7);
          EXPECT_EQ(projectI(x.data(), b.data(), tau, n, rounds), plainCount) << what << ", rounds " << rounds;
          EXPECT_TRUE(sameBits(x, plain)) << what << ", rounds " << rounds;
        }
      }
    }
}

// Weighted fixtures whose equal ratios come with unequal weights, against
// the heap: where they are summed the heap's order decides (the heap itself
// is used), where they only stop the walk any of them gives the same.
TEST(Projection, EqualRatiosWithUnequalWeights) {
  struct Fixture {
    std::vector<double> b, d;
    double tau;
    const char* why;
  } fixtures[] = {
      {{4, 4, 0, 0, 0}, {1, 1, 1, 2, 3}, 7.9, "both fours taken, the zeros stop it"},
      {{0, 0, 4, 0, 4}, {3, 1, 1, 2, 1}, 7.9, "the same, another order in the heap"},
      {{6, 2, 3, 9, 1}, {3, 1, 1, 3, 1}, 2, "ratio 2 and 3 twice with weights 1 and 3, summed"},
      {{1, 1, 1, 1}, {1, 1, 1, 1}, 2.5, "one weight: any order"},
      {{0.1, 0.2, 0.3}, {0.1, 0.2, 0.3}, 0.05, "ratio 1 thrice, weights unequal"},
  };
  for (const Fixture& f : fixtures) {
    const int n = static_cast<int>(f.b.size());
    std::vector<double> x(n, 7), plain = f.b, dWork = f.d;
    const int plainCount = heapProjectD(plain.data(), f.b.data(), dWork.data(), f.d.data(), f.tau, n);
    EXPECT_EQ(projectD(x.data(), f.b.data(), f.d.data(), f.tau, n), plainCount) << f.why;
    EXPECT_TRUE(sameBits(x, plain)) << f.why;
  }
}

}  // namespace
