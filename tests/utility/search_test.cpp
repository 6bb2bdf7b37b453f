// Slot search among sorted boundaries, local extrema and table look-ups.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "octaveOracle.h"
#include "utility.h"

namespace {

// Each test feeds small arrays, worked out by hand, to the search, extrema and interpolation
// routines and compares the returned slot, position or value. Most tests loop over a local table
// of cases and print the input or a reason on failure, so a new case is one more row. One test
// takes its expected slots from Octave and is skipped when that program is not found.
TEST(SortedSlotLookup, CountsBoundariesAtOrBelowX) {
  const double bounds[] = {10, 20, 30};
  const struct {
    double x;
    int slot;
  } cases[] = {{5, 0}, {10, 1}, {15, 1}, {20, 2}, {30, 3}, {35, 3}, {-1e300, 0}, {29.999, 2}};
  for (const auto& c : cases) EXPECT_EQ(sortedSlotLookup(bounds, 3, c.x), c.slot) << "x = " << c.x;
  // With no boundaries the slot is 0 whatever x is.
  EXPECT_EQ(sortedSlotLookup(bounds, 0, 15.0), 0);
  // NaN lands behind the last boundary, so the result equals the length and must not be used
  // unchecked as an index into bounds.
  EXPECT_EQ(sortedSlotLookup(bounds, 3, std::numeric_limits<double>::quiet_NaN()), 3);
  const int ib[] = {-5, 0, 5, 100};
  EXPECT_EQ(sortedSlotLookup(ib, 4, 0), 2);
  EXPECT_EQ(sortedSlotLookup(ib, 4, -6), 0);
  // The range ends are inclusive: among entries 0 to 3, the values -5, 0 and 5 are at or below 7,
  // giving 3. When the low end exceeds the high end, the low end comes back.
  EXPECT_EQ(sortedSlotLookupSub(7, ib, 0, 3), 3);
  EXPECT_EQ(sortedSlotLookupSub(7, ib, 2, 1), 2);  // empty range
}

// Octave's lookup returns the 1-based index of the last table entry at or below the query, or 0 if
// there is none, which is the same number as a count of such boundaries.
TEST(SortedSlotLookup, AgreesWithOctaveLookup) {
  if (!octaveAvailable()) GTEST_SKIP() << "octave-cli not found";
  std::mt19937 rng(3);
  std::uniform_real_distribution<double> value(-100, 100);
  std::vector<double> bounds(25), queries(200);
  for (double& b : bounds) b = std::round(value(rng));
  std::sort(bounds.begin(), bounds.end());
  // Rounding to whole numbers can create duplicates. unique drops only neighbouring ones, so the
  // sort has to come first.
  bounds.erase(std::unique(bounds.begin(), bounds.end()), bounds.end());
  // Every fourth query equals a boundary exactly, the case where < and <= differ; the others are
  // multiples of 0.25.
  for (size_t i = 0; i < queries.size(); i++)
    queries[i] = i % 4 == 0 ? bounds[i % bounds.size()] : std::round(value(rng) * 4) / 4;
  std::vector<double> expected = octaveValues("printf('%.17g\\n', lookup(" + octaveVector(bounds) + ", " +
                                               octaveVector(queries) + "));\n");
  // This must stop the test on a mismatch, because the loop below indexes expected by query
  // number.
  ASSERT_EQ(expected.size(), queries.size());
  for (size_t i = 0; i < queries.size(); i++)
    EXPECT_EQ(sortedSlotLookup(bounds.data(), static_cast<int>(bounds.size()), queries[i]), expected[i])
        << "x = " << queries[i];
}

// For n = 3, x = 15 falls in slot 1. Forward with base 1 gives 1 + 1 = 2, reversed gives 3 - 1 + 1
// = 3; x = 40 in slot 3, reversed with base 0, gives 0.
TEST(TableLookupByRangeSearch, BaseAndReverse) {
  const int bounds[] = {10, 20, 30};
  EXPECT_EQ(tableLookupByRangeSearch(bounds, 3, 15, 1, 0), 2);
  EXPECT_EQ(tableLookupByRangeSearch(bounds, 3, 15, 1, 1), 3);
  EXPECT_EQ(tableLookupByRangeSearch(bounds, 3, 40, 0, 1), 0);
}

struct ExtremaCase {
  std::vector<double> v;
  std::vector<int> positions;
  const char* why;
};

// An end element is not reported, since it lacks a neighbour on one side. A plateau from 1 to 2
// gives 2, one from 1 to 3 also gives 2. The level pair 2, 2 in the last valley row is part of a
// rise and gives nothing.
TEST(VecLocalMin, PlateausGiveTheirMiddle) {
  const ExtremaCase cases[] = {
      {{3, 1, 2}, {1}, "single valley"},
      {{3, 1, 1, 2}, {2}, "even plateau: later middle"},
      {{3, 1, 1, 1, 2}, {2}, "odd plateau: middle"},
      {{1, 2, 3}, {}, "rising only"},
      {{3, 2, 1}, {}, "falling only"},
      {{5, 3, 3, 2, 4}, {3}, "a fall inside the plateau moves its start"},
      {{3, 1, 2, 2, 5, 4, 6}, {1, 5}, "two valleys"},
      {{}, {}, "empty"},
      {{4}, {}, "one element"},
  };
  for (const ExtremaCase& c : cases) {
    // The extra element gives empty input a real buffer too, and -1 cannot be mistaken for a
    // position.
    std::vector<int> index(c.v.size() + 1, -1);
    int count = vecLocalMin(c.v.data(), static_cast<int>(c.v.size()), index.data());
    EXPECT_EQ(std::vector<int>(index.begin(), index.begin() + count), c.positions) << c.why;
  }
}

TEST(VecLocalMax, MirrorOfLocalMin) {
  const ExtremaCase cases[] = {
      {{1, 3, 3, 2}, {2}, "even plateau: later middle"},
      {{1, 3, 1, 4, 0}, {1, 3}, "two peaks"},
      {{3, 2, 1}, {}, "falling only"},
  };
  for (const ExtremaCase& c : cases) {
    std::vector<int> index(c.v.size() + 1, -1);
    int count = vecLocalMax(c.v.data(), static_cast<int>(c.v.size()), index.data());
    EXPECT_EQ(std::vector<int>(index.begin(), index.begin() + count), c.positions) << c.why;
  }
  // index has room for one entry, so the function may write no more positions than it finds.
  const int iv[] = {0, 5, 0};
  int index[1];
  EXPECT_EQ(vecLocalMax(iv, 3, index), 1);
  EXPECT_EQ(index[0], 1);
}

// Entries sit one unit apart starting at x = 0, so 0.25 gives 0 + 0.25 * 10 = 2.5. Inputs below 0
// or above 2 take the end entries.
TEST(TableLookupByDirectMapping, InterpolatesAndClampsAtTheEnds) {
  const double table[] = {0, 10, 20};
  const struct {
    double x, expected;
  } cases[] = {{0.25, 2.5}, {1, 10}, {1.5, 15}, {-1, 0}, {0, 0}, {2, 20}, {5, 20}};
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(tableLookupByDirectMapping(table, 3, c.x, 0, 2, 1), c.expected) << "x = " << c.x;
}

TEST(TableLookupByDirectMapping, CellIndexStaysInsideTheTable) {
  // xMax lies beyond the last entry: the last cell is extended instead of
  // reading past the table.
  const double padded[] = {0, 10, 20, 1e300};
  // The last cell runs from 10 to 20, so 2.5 gives 10 + 1.5 * 10 = 25, and 9 gives 90. Using the
  // 1e300 behind the table would show at once.
  EXPECT_DOUBLE_EQ(tableLookupByDirectMapping(padded, 3, 2.5, 0, 10, 1), 25);
  EXPECT_DOUBLE_EQ(tableLookupByDirectMapping(padded, 3, 9, 0, 10, 1), 90);
  const double single[] = {7, 1e300};
  // A single entry has no cell to interpolate in and is returned as it is.
  EXPECT_EQ(tableLookupByDirectMapping(single, 1, 0.5, 0, 1, 1), 7);
  EXPECT_TRUE(std::isnan(tableLookupByDirectMapping(padded, 3, std::numeric_limits<double>::quiet_NaN(), 0, 2, 1)));
}
}  // namespace
