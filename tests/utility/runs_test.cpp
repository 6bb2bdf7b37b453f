// Runs of positive values and the greedy set cover.
#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "hostStub.h"
#include "utility.h"

namespace {
// Comparisons such as NaN > 0 are false, so a search that tests for positive values counts NaN as
// inactive. The two NaN cases below pin that outcome on both sides of a run.
const double NaN = std::numeric_limits<double>::quiet_NaN();

// Copies the records into plain int vectors, which gtest can compare and print. With a count of 0
// the array is not read at all.
std::vector<std::vector<int>> runsOf(const SEGMENT* s, int count) {
  std::vector<std::vector<int>> out;
  for (int k = 0; k < count; k++) out.push_back({s[k].begin, s[k].end, s[k].duration, s[k].valid});
  return out;
}

// Both begin and end are inclusive indices, so duration is end - begin + 1: the run from 1 to 2
// lasts 2.
struct RunCase {
  std::vector<double> v;
  std::vector<std::vector<int>> runs;  // begin, end, duration, valid
  const char* why;
};

TEST(SegmentFind, RunsOfPositiveValues) {
  const RunCase cases[] = {
      {{0, 2, 3, 0, 0, 1}, {{1, 2, 2, 1}, {5, 5, 1, 1}}, "two runs, the last at the end"},
      {{1, 1, 1}, {{0, 2, 3, 1}}, "all active"},
      {{0, 0}, {}, "none"},
      {{5}, {{0, 0, 1, 1}}, "one element"},
      {{-1, 2, -3, 0.5}, {{1, 1, 1, 1}, {3, 3, 1, 1}}, "negative values are inactive"},
      {{}, {}, "empty"},
      {{NaN, 5, NaN, 5}, {{1, 1, 1, 1}, {3, 3, 1, 1}}, "NaN is inactive: a run after it starts"},
      {{1, NaN, 2}, {{0, 0, 1, 1}, {2, 2, 1, 1}}, "NaN is inactive: a run before it ends"},
  };
  for (const RunCase& c : cases) {
    int count = -1;
    SEGMENT* s = segmentFind(c.v.data(), static_cast<int>(c.v.size()), &count);
    ASSERT_NE(s, nullptr) << c.why;  // allocated even without runs
    EXPECT_EQ(runsOf(s, count), c.runs) << c.why;
    // The array belongs to the caller and is released with std::free, also when no run was found.
    std::free(s);
  }
  // The same search on int input. The 3 stands alone at index 1; the two 4s join into one run from
  // 3 to 4.
  int iv[] = {0, 3, 0, 4, 4};
  int count = 0;
  SEGMENT* s = segmentFind(iv, 5, &count);
  EXPECT_EQ(runsOf(s, count), (std::vector<std::vector<int>>{{1, 1, 1, 1}, {3, 4, 2, 1}}));
  std::free(s);
}

TEST(SegmentPrint, OneLinePerRecord) {
  // The records are made by hand, one with valid 0, to show that such a record is printed like the
  // others.
  SEGMENT s[] = {{1, 2, 2, 1}, {5, 5, 1, 0}};
  // The comparison below is with the whole captured text, so anything captured earlier has to go
  // first.
  hostStubOutput().clear();
  segmentPrint(s, 2);
  EXPECT_EQ(hostStubOutput(),
            "i=0: begin=1, end=2, duration=2, valid=1\n"
            "i=1: begin=5, end=5, duration=1, valid=0\n");
}

// Rows given as lists, stored column-major.
std::vector<double> columnMajor(const std::vector<std::vector<double>>& rows) {
  // The column count comes from the first row, so there must be at least one row and all must be
  // equally long. {{1, 2}, {3, 4}} becomes 1, 3, 2, 4.
  size_t r = rows.size(), c = rows[0].size();
  std::vector<double> m(r * c);
  for (size_t i = 0; i < r; i++)
    for (size_t j = 0; j < c; j++) m[i + r * j] = rows[i][j];
  return m;
}

struct CoverResult {
  int count;
  std::vector<int> pick;
  std::vector<double> coverage;
};

// Takes m by non-const reference because setCover rewrites it. The -9 filling is no legal pick or
// coverage, so a slot that setCover leaves unwritten shows up in the comparison.
CoverResult cover(std::vector<double>& m, int rows, int cols, int maxPick) {
  CoverResult r;
  r.pick.assign(maxPick > 0 ? maxPick : 0, -9);
  r.coverage.assign(maxPick > 0 ? maxPick : 0, -9);
  r.count = setCover(m.data(), rows, cols, maxPick, r.pick.data(), r.coverage.data());
  return r;
}

// The largest label is 5. Row 1 brings three labels, 3/5 = 0.6. Rows 0 and 2 then bring one new
// label each (1 and 5), so row 0 goes first, and row 2 completes the cover.
TEST(SetCover, GreedyPicksLowestRowOnTies) {
  std::vector<double> m = columnMajor({{1, 2, 0}, {2, 3, 4}, {4, 5, 0}});
  CoverResult r = cover(m, 3, 3, 3);
  EXPECT_EQ(r.count, 3);
  EXPECT_EQ(r.pick, (std::vector<int>{1, 0, 2}));
  EXPECT_EQ(r.coverage, (std::vector<double>{0.6, 0.8, 1.0}));

  // The matrix is built anew because the first call has changed m.
  std::vector<double> again = columnMajor({{1, 2, 0}, {2, 3, 4}, {4, 5, 0}});
  CoverResult one = cover(again, 3, 3, 1);
  EXPECT_EQ(one.count, 1);
  EXPECT_EQ(one.pick, (std::vector<int>{1}));
  EXPECT_EQ(one.coverage, (std::vector<double>{0.6}));
}

// Row 0 covers both labels, so the search ends after one pick although four are allowed. The
// remaining slots read pick 0 and coverage 1, so only count tells how many picks are real.
TEST(SetCover, UnusedPicksKeepZeroAndOne) {
  std::vector<double> m = columnMajor({{1, 2}, {2, 1}});
  CoverResult r = cover(m, 2, 2, 4);
  EXPECT_EQ(r.count, 1);
  EXPECT_EQ(r.pick, (std::vector<int>{0, 0, 0, 0}));
  EXPECT_EQ(r.coverage, (std::vector<double>{1, 1, 1, 1}));
}

// Each row ends up sorted, without duplicates or zeros between labels, and padded with zeros: {3,
// 1, 3} becomes {1, 3, 0}.
TEST(SetCover, RowsAreNormalisedInPlace) {
  std::vector<double> m = columnMajor({{3, 1, 3}, {0, 2, 0}});
  CoverResult r = cover(m, 2, 3, 5);
  EXPECT_EQ(m, columnMajor({{1, 3, 0}, {2, 0, 0}}));
  EXPECT_EQ(r.count, 2);
  EXPECT_EQ(r.pick[0], 0);
  EXPECT_DOUBLE_EQ(r.coverage[0], 2.0 / 3);  // the repeated 3 counts once
  EXPECT_EQ(r.pick[1], 1);
  EXPECT_DOUBLE_EQ(r.coverage[1], 1.0);
}

TEST(SetCover, NothingToCover) {
  std::vector<double> zeros(6, 0);
  EXPECT_EQ(cover(zeros, 2, 3, 3).count, 0);
  std::vector<double> m = columnMajor({{1, 2}});
  EXPECT_EQ(cover(m, 1, 2, 0).count, 0);
  CoverResult noRows = cover(m, 0, 2, 3);
  EXPECT_EQ(noRows.count, 0);
  EXPECT_EQ(noRows.pick, (std::vector<int>{0, 0, 0}));  // unused picks still read 0 and 1
  EXPECT_EQ(noRows.coverage, (std::vector<double>{1, 1, 1}));
}

// Coverage is measured against the largest label, 5, not against the labels present. Row 0 covers
// 2 and 5, giving 2/5, and the search stops because row 1 adds nothing new.
TEST(SetCover, GapsBelowTheLargestLabelStayUncovered) {
  std::vector<double> m = columnMajor({{2, 5}, {5, 0}});
  CoverResult r = cover(m, 2, 2, 3);
  EXPECT_EQ(r.count, 1);
  EXPECT_EQ(r.pick[0], 0);
  EXPECT_DOUBLE_EQ(r.coverage[0], 0.4);
}

TEST(SetCover, LargeLabelsNeedNoLabelSizedMemory) {
  // The largest int as a label; the work memory must not grow with it.
  std::vector<double> m = columnMajor({{2147483647.0, 7}, {7, 0}, {1000000000, 0}});
  CoverResult r = cover(m, 3, 2, 3);
  // Row 1 holds only the 7 that row 0 already covers, so it is passed over and row 2 brings the
  // third label.
  EXPECT_EQ(r.count, 2);
  EXPECT_EQ(r.pick[0], 0);
  EXPECT_EQ(r.pick[1], 2);
  EXPECT_DOUBLE_EQ(r.coverage[1], 3.0 / 2147483647.0);
  std::vector<double> tooLarge = columnMajor({{4294967296.0}});
  EXPECT_THROW(cover(tooLarge, 1, 1, 1), const char*);
}

TEST(SetCover, LargerRandomCoverMatchesABruteForceGreedy) {
  // Independent greedy over label sets, without the in-place matrix.
  const int rows = 30, cols = 6, L = 40;
  std::vector<double> m(rows * cols);
  unsigned seed = 5;
  for (double& x : m) {
    seed = seed * 1103515245 + 12345;
    x = (seed >> 16) % (L + 1);
  }
  // These label sets must be taken from m before cover is called, since that call reorders the
  // rows in place. Label 0 means an empty cell.
  std::vector<std::vector<bool>> has(rows, std::vector<bool>(L + 1, false));
  int largest = 0;
  for (int r = 0; r < rows; r++)
    for (int c = 0; c < cols; c++) {
      int label = static_cast<int>(m[r + rows * c]);
      if (label > 0) has[r][label] = true;
      largest = std::max(largest, label);
    }
  std::vector<bool> done(L + 1, false);
  std::vector<int> expectedPick;
  std::vector<double> expectedCoverage;
  int covered = 0;
  for (;;) {
    int best = -1, bestNew = 0;
    for (int r = 0; r < rows; r++) {
      int fresh = 0;
      for (int l = 1; l <= L; l++) fresh += has[r][l] && !done[l];
      // The strict comparison keeps the lowest row on a tie, and a row without new labels can
      // never become best.
      if (fresh > bestNew) best = r, bestNew = fresh;
    }
    if (best < 0) break;
    for (int l = 1; l <= L; l++)
      if (has[best][l]) done[l] = true;
    covered += bestNew;
    expectedPick.push_back(best);
    expectedCoverage.push_back(static_cast<double>(covered) / largest);
    if (covered == largest || static_cast<int>(expectedPick.size()) == rows) break;
  }
  CoverResult r = cover(m, rows, cols, rows);
  ASSERT_EQ(r.count, static_cast<int>(expectedPick.size()));
  EXPECT_EQ(std::vector<int>(r.pick.begin(), r.pick.begin() + r.count), expectedPick);
  // Exact equality of doubles works here because the expected value is one division of two
  // integers, not a running sum.
  EXPECT_EQ(std::vector<double>(r.coverage.begin(), r.coverage.begin() + r.count), expectedCoverage);
}
}  // namespace
