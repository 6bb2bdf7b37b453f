// Medians, median filter, median by counting, sorting and comparators.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <numeric>
#include <pthread.h>
#include <random>
#include <string>
#include <vector>

#include "hostStub.h"
#include "octaveOracle.h"
#include "plainMedian.h"
#include "sameBits.h"
#include "simdTargets.h"
#include "utility.h"

namespace {

TEST(Split4vecMedian, PivotLandsBetweenSmallerAndOthers) {
  int v[] = {5, 8, 1, 5, 3};
  int pos = -1;
  split4vecMedian(v, 0, 4, &pos);
  ASSERT_EQ(pos, 2);
  EXPECT_EQ(v[2], 5);
  for (int i = 0; i < 2; i++) EXPECT_LT(v[i], 5);
  for (int i = 3; i < 5; i++) EXPECT_GE(v[i], 5);  // the equal 5 stays right
}

TEST(VecMedian, WorkedExamplesAndInputUnchanged) {
  int one[] = {5};
  EXPECT_EQ(vecMedian(one, 1), 5);
  int odd[] = {3, 1, 2};
  EXPECT_EQ(vecMedian(odd, 3), 2);
  EXPECT_EQ(std::vector<int>(odd, odd + 3), (std::vector<int>{3, 1, 2}));
  double evenD[] = {1, 4, 2, 3};
  EXPECT_EQ(vecMedian(evenD, 4), 2.5);
  int evenI[] = {1, 4, 2, 3};
  EXPECT_EQ(vecMedian(evenI, 4), 2);  // truncated
  int negative[] = {-3, -2};
  EXPECT_EQ(vecMedian(negative, 2), -2);  // toward zero
  int extreme[] = {INT_MAX, INT_MAX - 2};
  EXPECT_EQ(vecMedian(extreme, 2), INT_MAX - 1);  // no overflow in the sum
  int ties[] = {7, 7, 1, 7};
  EXPECT_EQ(vecMedian(ties, 4), 7);
}

TEST(VecMedian, RefusesAnEmptyVector) {
  double v[] = {1};
  EXPECT_THROW(vecMedian(v, 0), const char*);
  try {
    vecMedian(v, -3);
  } catch (const char* msg) {
    EXPECT_NE(std::string(msg).find("n=-3"), std::string::npos) << msg;
  }
}

TEST(VecMedian, SortedAndConstantMillionValues) {
  const int n = 1000000;
  std::vector<double> rising(n);
  std::iota(rising.begin(), rising.end(), 0.0);
  EXPECT_EQ(vecMedian(rising.data(), n), 499999.5);
  std::vector<double> falling(rising.rbegin(), rising.rend());
  EXPECT_EQ(vecMedian(falling.data(), n - 1), 500000.0);
  std::vector<int> flat(n, 4);
  EXPECT_EQ(vecMedian(flat.data(), n), 4);
}

bool isQuietNaN(double x) {
  const double quiet = std::numeric_limits<double>::quiet_NaN();  // the NaN of Octave's median
  return std::memcmp(&x, &quiet, sizeof x) == 0;
}

struct NaNMedianCase {
  std::vector<double> v;
  double ranked, orNaN;  // vecMedian, vecMedianOrNaN (NaN: the quiet NaN)
  const char* why;
};

// vecMedian ranks NaN after every number (the level shift of the pitch
// matching takes it so); vecMedianOrNaN gives NaN for any NaN, as Octave's
// median. Infinities are numbers to both.
TEST(VecMedianOrNaN, NaNGivesNaNInfinitiesAreNumbers) {
  const double nan = std::nan(""), inf = HUGE_VAL;
  const NaNMedianCase cases[] = {
      {{1, nan, 3}, 3, nan, "odd, NaN in the middle"},
      {{nan}, nan, nan, "NaN alone"},
      {{2, 1, -std::nan("7"), 4}, 3, nan, "even, a signed NaN with a payload"},
      {{nan, nan, 5}, nan, nan, "NaN the majority"},
      {{inf, 1, 2}, 2, 2, "+Inf above the median"},
      {{-inf, 1, inf, 2}, 1.5, 1.5, "both infinities outside the middle"},
      {{inf, 3, inf, inf}, inf, inf, "+Inf the median"},
      {{1, 4, 2, 3}, 2.5, 2.5, "finite"},
  };
  for (const NaNMedianCase& c : cases) {
    const int n = static_cast<int>(c.v.size());
    const double ranked = vecMedian(c.v.data(), n), orNaN = vecMedianOrNaN(c.v.data(), n);
    EXPECT_TRUE(sameDouble(ranked, c.ranked)) << c.why << ": vecMedian gives " << ranked;
    if (std::isnan(c.orNaN)) {
      EXPECT_TRUE(isQuietNaN(orNaN)) << c.why << ": vecMedianOrNaN gives " << orNaN;
    } else {
      EXPECT_EQ(orNaN, c.orNaN) << c.why;
    }
  }
  const double both[] = {inf, -inf};  // the mean of the two middle values, as before
  EXPECT_TRUE(sameDouble(vecMedianOrNaN(both, 2), vecMedian(both, 2)));
  EXPECT_TRUE(std::isnan(vecMedianOrNaN(both, 2)));
  int ints[] = {7, 1, 4, 2};
  EXPECT_EQ(vecMedianOrNaN(ints, 4), 3);
  EXPECT_THROW(vecMedianOrNaN(both, 0), const char*);
}

// vecMedianOrNaNLong against the copy-and-select vecMedianOrNaN, bit for
// bit, on long vectors of both parities: values spread over many orders of
// magnitude, crowded in one narrow range, few distinct values (the middle
// range narrowed to a single value), both zeros around the middle (also
// from 2^22 values on, where values that no float holds are selected as
// floats when they round apart), the extremes of the doubles and NaN.
TEST(VecMedianOrNaNLong, SameBitsAsCopyAndSelect) {
  std::mt19937 rng(29);
  std::normal_distribution<double> noise;
  std::uniform_int_distribution<int> small(-3, 3);
  const double inf = HUGE_VAL, big = std::numeric_limits<double>::max();
  const double tiny = std::numeric_limits<double>::denorm_min();
  struct Case {
    const char* why;
    std::function<double(int)> value;  // of position i
    bool longToo = false;  // also at 2^22 values and up, where rounding to floats is tried
  } cases[] = {
      {"Gaussian", [&](int) { return noise(rng); }},
      {"uniform in [1, 1 + 2^-30)", [&](int) { return 1 + std::ldexp(std::abs(noise(rng)), -33); }},
      {"few distinct values", [&](int) { return small(rng) * 0.25; }},
      {"one value", [&](int) { return 7.0; }},
      {"both zeros in the middle", [&](int) { const int k = small(rng); return k == 0 ? (rng() % 2 ? 0.0 : -0.0) : k; }},
      {"both zeros in the middle, values no float holds",
       [&](int) { const int k = small(rng); return k == 0 ? (rng() % 2 ? 0.0 : -0.0) : k * 0.1; }, true},
      {"both zeros in the middle, values no float holds and others rounding to their floats",
       [&](int i) { const int k = small(rng); return k == 0 ? (rng() % 2 ? 0.0 : -0.0) : k * 0.1 + (i % 2) * 1e-12; }, true},
      {"both zeros in the middle, a value rounding to a float zero",
       [&](int i) { const int k = small(rng); return i == 555 ? 1e-50 : k == 0 ? (rng() % 2 ? 0.0 : -0.0) : k * 0.1; }, true},
      {"both zeros in the middle, many values no float holds",
       [&](int) { const int k = small(rng); return k == 0 ? (rng() % 2 ? 0.0 : -0.0) : k + 0.1 * noise(rng); }, true},
      {"both zeros in the middle, a value past the floats' range",
       [&](int i) { const int k = small(rng); return i == 777 ? 1e300 : k == 0 ? (rng() % 2 ? 0.0 : -0.0) : k; }, true},
      {"negative zeros only", [&](int) { const int k = small(rng); return k == 0 ? -0.0 : k; }},
      {"both zeros away from the middle", [&](int i) { return i % 3 ? 5.0 + i % 7 : i % 2 ? 0.0 : -0.0; }},
      {"subnormals and both zeros", [&](int) { const int k = small(rng); return k == 0 ? (rng() % 2 ? 0.0 : -0.0) : k * tiny; }, true},
      {"subnormals and +0", [&](int) { return (small(rng) + 0.0) * tiny; }},
      {"largest doubles", [&](int) { return rng() % 2 ? big : -big; }},
      {"largest positive doubles", [&](int) { return rng() % 3 ? big : std::nextafter(big, 0.0); }},
      {"infinities", [&](int) { const int k = small(rng); return k == 3 ? inf : k == -3 ? -inf : k; }},
      {"mostly infinite", [&](int) { return rng() % 5 ? (rng() % 2 ? inf : -inf) : 1.0; }},
      {"rising", [&](int i) { return i * 0.5; }},
      {"falling, negative", [&](int i) { return -i * 3.0; }},
      {"one NaN", [&](int i) { return i == 12345 ? std::nan("") : noise(rng); }},
      {"a negative NaN with a payload", [&](int i) { return i == 20000 ? -std::nan("5") : noise(rng); }},
      {"a NaN among infinities", [&](int i) { return i == 17 ? std::nan("") : rng() % 2 ? inf : -inf; }},
  };
  for (const Case& c : cases)
    for (int n : {16384, 16385, 16386, 40000, 40001, 300000, 300001, 1 << 22, (1 << 22) + 1}) {
      if (n >= 1 << 22 && !c.longToo) continue;
      std::vector<double> v(n);
      for (int i = 0; i < n; i++) v[i] = c.value(i);
      const std::vector<double> copy = v;
      const double fast = vecMedianOrNaNLong(v.data(), n), plain = vecMedianOrNaN(v.data(), n);
      EXPECT_TRUE(std::memcmp(&fast, &plain, sizeof fast) == 0)
          << c.why << ", n " << n << ": " << fast << " against " << plain;
      EXPECT_TRUE(sameBits(v, copy)) << c.why << ": input changed";
    }
  const double one[] = {3};
  EXPECT_EQ(vecMedianOrNaNLong(one, 1), 3);
  EXPECT_THROW(vecMedianOrNaNLong(one, 0), const char*);
}

// The median of each of a few random vectors, and the median filter of one
// vector for several orders, against Octave's median.
TEST(VecMedian, AgreesWithOctave) {
  if (!octaveAvailable()) GTEST_SKIP() << "octave-cli not found";
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> value(-20, 20);
  std::vector<std::vector<double>> vectors;
  std::string script;
  for (int len = 1; len <= 12; len++) {
    std::vector<double> v(len);
    for (double& x : v) x = value(rng) * 0.5;
    vectors.push_back(v);
    script += "printf('%.17g\\n', median(" + octaveVector(v) + "));\n";
  }
  std::vector<double> signal(40);
  for (double& x : signal) x = value(rng);
  script += "x = " + octaveVector(signal) + "; n = numel(x);\n";
  for (int order = 1; order <= 6; order++) {
    script += "o = " + std::to_string(order) + "; h = floor(o / 2); y = x;\n"
              "for i = h + 1 : n - h, y(i) = median(x(i - h : i - h + o - 1)); end\n"
              "printf('%.17g\\n', y);\n";
  }
  std::vector<double> expected = octaveValues(script);
  ASSERT_EQ(expected.size(), vectors.size() + 6 * signal.size());
  size_t k = 0;
  for (const std::vector<double>& v : vectors)
    EXPECT_EQ(vecMedian(v.data(), static_cast<int>(v.size())), expected[k++]) << "length " << v.size();
  for (int order = 1; order <= 6; order++) {
    std::vector<double> y = signal;
    medianFilter(y.data(), static_cast<int>(y.size()), order);
    for (size_t i = 0; i < y.size(); i++) EXPECT_EQ(y[i], expected[k++]) << "order " << order << " at " << i;
  }
}

TEST(MedianFilter, WindowsAndUnchangedEnds) {
  std::vector<double> v = {1, 9, 2, 8, 3};
  medianFilter(v.data(), 5, 3);
  EXPECT_EQ(v, (std::vector<double>{1, 2, 8, 3, 3}));
  // Order 4: position 2 takes the median of positions 0..3, one further back.
  std::vector<double> w = {10, 20, 30, 40, 50};
  medianFilter(w.data(), 5, 4);
  EXPECT_EQ(w, (std::vector<double>{10, 20, 25, 40, 50}));
  std::vector<double> shortOne = {5, 1, 9};
  medianFilter(shortOne.data(), 3, 5);
  EXPECT_EQ(shortOne, (std::vector<double>{5, 1, 9}));
  std::vector<double> same = {3, 1, 2};
  medianFilter(same.data(), 3, 1);
  EXPECT_EQ(same, (std::vector<double>{3, 1, 2}));
}

// The sliding window against the direct one (every window copied and its
// median selected): many ties, NaN, both zeros, odd and even orders, windows
// as long as the vector and longer, and one long window.
TEST(MedianFilter, SlidingWindowEqualsTheDirectMedians) {
  std::mt19937 rng(21);
  std::uniform_int_distribution<int> value(-4, 4);
  for (int n : {0, 1, 2, 3, 10, 57, 200})
    for (int order = 1; order <= 12 || order <= n + 2; order += order < 12 ? 1 : 7) {
      std::vector<double> x(n);
      for (double& e : x) {
        int k = value(rng);
        e = k == 4 ? std::nan("") : k == -4 ? -0.0 : k * 0.5;
      }
      std::vector<double> fast = x, direct = x;
      medianFilter(fast.data(), n, order);
      plainMedianFilter(direct.data(), n, order);
      for (int i = 0; i < n; i++) {
        if (std::isnan(direct[i])) {
          EXPECT_TRUE(std::isnan(fast[i])) << "n " << n << " order " << order << " at " << i;
        } else {
          EXPECT_EQ(fast[i], direct[i]) << "n " << n << " order " << order << " at " << i;
        }
      }
      std::vector<int> ints(x.size()), intsDirect;
      for (int i = 0; i < n; i++) ints[i] = value(rng) * 1000000000;  // pairs beyond the int range
      intsDirect = ints;
      medianFilter(ints.data(), n, order);
      plainMedianFilter(intsDirect.data(), n, order);
      EXPECT_EQ(ints, intsDirect) << "int, n " << n << " order " << order;
    }
  std::normal_distribution<double> noise;
  std::vector<double> x(20000);
  for (double& e : x) e = std::round(noise(rng) * 50) / 8;  // ties
  for (int order : {1001, 1000}) {
    std::vector<double> fast = x, direct = x;
    medianFilter(fast.data(), (int)x.size(), order);
    plainMedianFilter(direct.data(), (int)x.size(), order);
    EXPECT_EQ(fast, direct) << "order " << order;
  }
}

// The bits of every output, against the multiset the filter used to slide
// (tests/support/plainMedian.h), on every SIMD target: which of two equal
// values is the median (-0 or 0, NaNs of other payloads or signs) and the
// mean of two of them depend on the order the window keeps among equals.
// Windows around the vector lengths of the targets, up to the longest kept
// as a sorted array and past it (the tree), on values with many ties.
TEST(MedianFilter, BitsEqualTheMultisetWindowOnEveryTarget) {
  const double nanA = std::nan("1"), nanB = -std::nan("2"), inf = HUGE_VAL;
  const std::vector<double> pool = {-0.0, 0.0, nanA, nanB, 1.5, -1.5, 2, inf, -inf, 1e-300};
  std::mt19937 rng(5);
  auto vector = [&](int n, int kinds, bool withNaN) {
    std::uniform_int_distribution<int> pick(0, kinds - 1);
    std::vector<double> x(n);
    for (double& e : x) {
      e = pool[pick(rng)];
      if (!withNaN && std::isnan(e)) e = 3;
    }
    return x;
  };
  std::vector<int> orders;
  for (int order = 2; order <= 20; order++) orders.push_back(order);
  for (int order : {31, 32, 33, 63, 64, 65, 95, 96, 97, 191, 192, 193, 383, 384, 385, 769})
    orders.push_back(order);
  forEachSimdTarget([&](const std::string& target) {
    for (int order : orders)
      for (bool withNaN : {false, true})
        for (int n : {order, order + 1 + static_cast<int>(rng() % 300)}) {
          const std::vector<double> x = vector(n, withNaN ? 10 : 4, withNaN);
          std::vector<double> fast = x, tree = x;
          medianFilter(fast.data(), n, order);
          treeMedianFilter(tree.data(), n, order);
          EXPECT_TRUE(sameBits(fast, tree)) << target << ": order " << order << ", n " << n
                                            << (withNaN ? " with NaN" : "");
        }
    // Long runs of the values a Gaussian rounds to, for both window kinds.
    std::normal_distribution<double> noise;
    std::vector<double> x(20000);
    for (double& e : x) e = std::round(noise(rng) * 3) / 2;
    for (int order : {5, 31, 200, 1001}) {
      std::vector<double> fast = x, tree = x;
      medianFilter(fast.data(), static_cast<int>(x.size()), order);
      treeMedianFilter(tree.data(), static_cast<int>(x.size()), order);
      EXPECT_TRUE(sameBits(fast, tree)) << target << ": Gaussian, order " << order;
    }
  });
}

struct NaNFilterCase {
  std::vector<double> x;
  int order;
  std::vector<double> expected;
  const char* why;
};

// Expected bits: q is the quiet NaN a filtered position takes, kept a NaN
// of the input that the ends keep as it is.
TEST(MedianFilterOrNaN, WindowsHoldingNaNGiveNaN) {
  const double q = std::numeric_limits<double>::quiet_NaN(), kept = -std::nan("3"), inf = HUGE_VAL;
  const NaNFilterCase cases[] = {
      {{1, kept, 3, 4, 5}, 3, {1, q, q, 4, 5}, "every window over the NaN"},
      {{1, kept, 3, 4, 5, 6, 7}, 4, {1, kept, q, q, 4.5, 6, 7}, "even order: one further back; the end keeps its NaN"},
      {{1, 2, 3, 4, kept}, 3, {1, 2, 3, q, kept}, "a NaN in the kept end reaches the last window"},
      {{kept, 1}, 3, {kept, 1}, "window longer than the vector"},
      {{kept, 1, kept}, 1, {kept, 1, kept}, "order 1"},
      {{inf, -inf, 3, inf, 5}, 3, {inf, 3, 3, 5, 5}, "infinities without NaN"},
  };
  for (const NaNFilterCase& c : cases) {
    std::vector<double> y = c.x;
    medianFilterOrNaN(y.data(), static_cast<int>(y.size()), c.order);
    EXPECT_TRUE(sameBits(y, c.expected)) << c.why;
  }
}

// medianFilterOrNaN on every SIMD target, for windows kept as a sorted array
// and as a tree, both parities: bit for bit the multiset window where the
// window holds no NaN (infinities, both zeros, ties, NaN just outside it),
// the quiet NaN where it holds one, the ends as they were; without any NaN
// the bits of medianFilter.
TEST(MedianFilterOrNaN, BitsOfTheMultisetOrNaNOnEveryTarget) {
  const std::vector<double> pool = {-0.0, 0.0, 1.5, -1.5, 2, HUGE_VAL, -HUGE_VAL, 1e-300};
  const std::vector<double> nans = {std::nan("1"), -std::nan("2"), std::nan("")};
  std::mt19937 rng(17);
  std::vector<int> orders = {2, 3, 4, 5, 6, 7, 8, 9, 16, 17, 31, 32, 33, 64, 65, 191, 192, 383, 384, 385, 769, 1000};
  forEachSimdTarget([&](const std::string& target) {
    for (int order : orders)
      for (int nanCount : {0, 1, 3}) {
        const int n = order + static_cast<int>(rng() % static_cast<unsigned>(3 * order + 40));
        std::vector<double> x(n);
        for (double& e : x) e = pool[rng() % pool.size()];
        for (int k = 0; k < nanCount; k++) x[rng() % n] = nans[k % nans.size()];
        if (nanCount == 3) x[rng() % (order / 2 + 1)] = nans[0];  // one in or next to the kept start
        std::vector<double> fast = x;
        medianFilterOrNaN(fast.data(), n, order);
        EXPECT_TRUE(sameBits(fast, treeMedianFilterOrNaN(x, order)))
            << target << ": order " << order << ", n " << n << ", NaNs " << nanCount;
        if (nanCount == 0) {
          std::vector<double> ranked = x;
          medianFilter(ranked.data(), n, order);
          EXPECT_TRUE(sameBits(fast, ranked)) << target << ": order " << order << ", n " << n;
        }
      }
  });
}

TEST(MedianFilter, RefusesOrderBelowOne) {
  std::vector<double> v = {1, 2, 3};
  EXPECT_THROW(medianFilter(v.data(), 3, 0), const char*);
  EXPECT_THROW(medianFilter(v.data(), 3, -2), const char*);
  EXPECT_THROW(medianFilterOrNaN(v.data(), 3, 0), const char*);
  EXPECT_EQ(v, (std::vector<double>{1, 2, 3}));
}

struct CountingCase {
  std::vector<int> v;
  int expected;
  const char* why;
};

TEST(VecMedianByCounting, WorkedExamples) {
  const CountingCase cases[] = {
      {{1, 3, 3, 5}, 3, "even count, reached bin holds two"},
      {{1, 1, 3, 3}, 3, "the reached bin holds two values"},
      {{1, 2, 4, 7}, 3, "mean of the two middle bins, truncated"},
      {{2, 5, 9}, 5, "odd count"},
      {{0}, 0, "one value in the first bin"},
      {{9, 9}, 9, "last bin"},
  };
  int hist[10];
  hostStubOutput().clear();
  for (const CountingCase& c : cases)
    EXPECT_EQ(vecMedianByCounting(c.v.data(), static_cast<int>(c.v.size()), hist, 10), c.expected) << c.why;
  EXPECT_EQ(hostStubOutput(), "");
}

TEST(VecMedianByCounting, OutOfRangeValuesAreReportedAndNeverWalkPastTheHistogram) {
  std::vector<int> guarded(12, -7);  // hist[0..9] and a guard on each side
  int* hist = guarded.data() + 1;
  int above[] = {1, 3, 12};
  hostStubOutput().clear();
  EXPECT_EQ(vecMedianByCounting(above, 3, hist, 10), 3);
  EXPECT_EQ(hostStubOutput(), "Out of bound!\nvec[2]=12, histVecLen=10\n");
  int allOut[] = {20, -4, 30, 40};
  EXPECT_EQ(vecMedianByCounting(allOut, 4, hist, 10), 9);
  EXPECT_EQ(guarded.front(), -7);
  EXPECT_EQ(guarded.back(), -7);
  EXPECT_EQ(vecMedianByCounting(allOut, 0, hist, 10), 0);
}

TEST(MySort, SortsAndCarriesIndices) {
  int v[] = {30, 10, 20};
  int sorted[3], index[3];
  mySort(v, 3, sorted, index);
  EXPECT_EQ(std::vector<int>(sorted, sorted + 3), (std::vector<int>{10, 20, 30}));
  EXPECT_EQ(std::vector<int>(index, index + 3), (std::vector<int>{1, 2, 0}));
  EXPECT_EQ(std::vector<int>(v, v + 3), (std::vector<int>{30, 10, 20}));
}

TEST(MySort, RandomInputWithRepeats) {
  std::mt19937 rng(11);
  std::uniform_int_distribution<int> value(-50, 50);
  for (int n : {0, 1, 2, 17, 1000}) {
    std::vector<int> v(n), sorted(n), index(n);
    for (int& x : v) x = value(rng);
    mySort(v.data(), n, sorted.data(), index.data());
    std::vector<int> expected = v;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(sorted, expected);
    std::vector<int> seen = index;
    std::sort(seen.begin(), seen.end());
    for (int k = 0; k < n; k++) {
      EXPECT_EQ(sorted[k], v[index[k]]);
      EXPECT_EQ(seen[k], k);  // a permutation
    }
  }
}

// Sorted input makes the first-element pivot split off one element per
// step; the recursion must still stay shallow. The sort runs on a thread with
// a 256 KiB stack, far less than one frame per element needs.
struct SortJob {
  std::vector<int> v, index;
};

void* sortOnSmallStack(void* arg) {
  SortJob* job = static_cast<SortJob*>(arg);
  quickSort(job->v.data(), 0, static_cast<int>(job->v.size()) - 1, job->index.data());
  return nullptr;
}

void runOnSmallStack(SortJob& job) {
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  pthread_attr_setstacksize(&attr, 256 * 1024);
  pthread_t thread;
  ASSERT_EQ(pthread_create(&thread, &attr, sortOnSmallStack, &job), 0);
  pthread_join(thread, nullptr);
  pthread_attr_destroy(&attr);
}

TEST(QuickSort, SortedInputKeepsTheRecursionShallow) {
  const int n = 40000;
  SortJob rising;
  rising.v.resize(n);
  rising.index.resize(n);
  std::iota(rising.v.begin(), rising.v.end(), 0);
  std::iota(rising.index.begin(), rising.index.end(), 0);
  runOnSmallStack(rising);
  EXPECT_TRUE(std::is_sorted(rising.v.begin(), rising.v.end()));
  EXPECT_TRUE(std::is_sorted(rising.index.begin(), rising.index.end()));  // nothing moved

  SortJob falling;
  falling.v.assign(rising.v.rbegin(), rising.v.rend());
  falling.index = rising.index;
  runOnSmallStack(falling);
  EXPECT_EQ(falling.v, rising.v);
  for (int k = 0; k < n; k++) ASSERT_EQ(falling.index[k], n - 1 - k);
}

TEST(Comparators, SignOfTheDifference) {
  double a = 1.5, b = 2.5, nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(sortFunction(&a, &b), -1);
  EXPECT_EQ(sortFunction(&b, &a), 1);
  EXPECT_EQ(sortFunction(&a, &a), 0);
  EXPECT_EQ(doubleSortFunction(&a, &b), -1);
  EXPECT_EQ(doubleSortFunction(&nan, &a), 1);
  float f = 1.5f, g = 2.5f;
  EXPECT_EQ(floatSortFunction(&f, &g), -1);
  EXPECT_EQ(floatSortFunction(&g, &g), 0);
  int lo = INT_MIN, hi = INT_MAX;
  EXPECT_EQ(intSortFunction(&lo, &hi), -1);
  EXPECT_EQ(intSortFunction(&hi, &lo), 1);
  EXPECT_EQ(intSortFunction(&hi, &hi), 0);
  int v[] = {INT_MAX, 0, INT_MIN, -5};
  std::qsort(v, 4, sizeof(int), intSortFunction);
  EXPECT_EQ(std::vector<int>(v, v + 4), (std::vector<int>{INT_MIN, -5, 0, INT_MAX}));
}
}  // namespace
