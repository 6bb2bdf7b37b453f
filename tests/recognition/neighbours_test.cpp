// neighbours: bounded distances, nearest columns against full sums, and the
// pairwise tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "neighbours.h"
#include "plainNearest.h"

namespace {

TEST(DistanceWithin, GivesUpOnlyAboveTheBound) {
  const double a[] = {0, 0, 0}, b[] = {1, 2, 3};
  struct Case {
    int type;
    double bound;
    bool within;
    double sum;  // full or partial
  } cases[] = {
      {1, 6, true, 6},     // equal to the bound: kept
      {1, 5.9, false, 6},  // above only after the last term
      {1, 2, false, 3},    // partial sum at the first excess
      {2, 14, true, 14},
      {2, 4, false, 5},
      {2, DBL_MAX, true, 14},
  };
  for (const Case& c : cases) {
    double sum = -1;
    EXPECT_EQ(distanceWithin(a, b, 3, c.type, c.bound, sum), c.within) << c.type << " " << c.bound;
    EXPECT_EQ(sum, c.sum) << c.type << " " << c.bound;
  }
}

// Oracle: every sum in full, the columns ordered by distance with ties kept
// in column order.
void fullSearch(const std::vector<double>& query, int queryNum, const std::vector<double>& data,
                int dataNum, int dim, int type, int nnCount, const std::vector<unsigned char>& skip,
                std::vector<int>& index, std::vector<double>& dist) {
  index.assign(static_cast<size_t>(nnCount) * queryNum, -1);
  dist.assign(index.size(), DBL_MAX);
  for (int q = 0; q < queryNum; q++) {
    std::vector<std::pair<double, int>> all;
    for (int i = 0; i < dataNum; i++) {
      if (!skip.empty() && skip[i]) continue;
      double sum = 0;
      for (int r = 0; r < dim; r++) {
        const double d = query[r + dim * q] - data[r + dim * i];
        sum += type == 1 ? std::fabs(d) : d * d;
      }
      all.emplace_back(sum, i);
    }
    std::stable_sort(all.begin(), all.end(),
                     [](const auto& x, const auto& y) { return x.first < y.first; });
    for (int k = 0; k < nnCount && k < static_cast<int>(all.size()); k++) {
      dist[k + nnCount * q] = all[k].first;
      index[k + nnCount * q] = all[k].second;
    }
  }
}

TEST(NearestColumns, AgreeWithFullSearchOnDataWithTies) {
  // Small integers give many equal distances.
  std::mt19937 rng(11);
  std::uniform_int_distribution<int> value(-3, 3);
  const int dim = 4, queryNum = 30, dataNum = 60;
  std::vector<double> query(dim * queryNum), data(dim * dataNum);
  for (double& v : query) v = value(rng);
  for (double& v : data) v = value(rng);
  std::vector<unsigned char> skip(dataNum);
  for (int i = 0; i < dataNum; i += 7) skip[i] = 1;

  for (int type : {1, 2})
    for (int nnCount : {1, 5, 60})
      for (bool skipping : {false, true}) {
        const std::vector<unsigned char> noSkip;
        const std::vector<unsigned char>& s = skipping ? skip : noSkip;
        std::vector<int> index(nnCount * queryNum), refIndex;
        std::vector<double> dist(index.size()), refDist;
        nearestColumns(query.data(), queryNum, data.data(), dataNum, dim, type, nnCount,
                       skipping ? skip.data() : nullptr, index.data(), dist.data());
        fullSearch(query, queryNum, data, dataNum, dim, type, nnCount, s, refIndex, refDist);
        EXPECT_EQ(index, refIndex) << type << " " << nnCount << " " << skipping;
        EXPECT_EQ(dist, refDist) << type << " " << nnCount << " " << skipping;
      }
}

// The list is kept no longer than the data: the outputs stay those of the
// plain search bit for bit, the unfilled entries past the data included,
// for lists short (kept sorted), long (a heap) and near the data's length
// (every sum selected), and so are the host's tables.
TEST(NearestColumns, SameAsThePlainSearchForAnyListLength) {
  std::mt19937 rng(23);
  struct Case {
    int dim, queryNum, dataNum;
    double spread;   // values are whole numbers in [-spread, spread], many ties when small
    bool uncomparable;  // some NaN, Inf and huge values among the data
    const char* why;
  } cases[] = {
      {3, 7, 40, 2, false, "many ties"},
      {5, 4, 25, 1e3, false, "few ties"},
      {2, 5, 30, 3, true, "NaN, Inf and sums that overflow"},
      {1, 3, 1, 2, false, "one data column"},
      {4, 2, 0, 2, false, "no data columns"},
      {3, 6, 300, 2, false, "many ties, long lists"},
      {4, 5, 280, 1e3, false, "few ties, long lists"},
      {2, 5, 300, 3, true, "NaN, Inf and overflowing sums, long lists"},
  };
  std::uniform_real_distribution<double> unit(0, 1);
  for (const Case& c : cases) {
    std::uniform_int_distribution<int> value(static_cast<int>(-c.spread), static_cast<int>(c.spread));
    std::vector<double> query(static_cast<size_t>(c.dim) * c.queryNum);
    std::vector<double> data(static_cast<size_t>(c.dim) * c.dataNum);
    for (double& v : query) v = value(rng);
    for (double& v : data) {
      v = value(rng);
      const double u = unit(rng);
      if (c.uncomparable && u < 0.05) v = NAN;
      else if (c.uncomparable && u < 0.1) v = u < 0.075 ? INFINITY : -INFINITY;
      else if (c.uncomparable && u < 0.15) v = 1e300;
    }
    std::vector<unsigned char> skip(c.dataNum);
    for (unsigned char& s : skip) s = unit(rng) < 0.3;
    const int quarter = c.dataNum / 4;
    for (int nnCount : {1, 2, 16, 17, quarter - 1, quarter, quarter + 1, c.dataNum - 1, c.dataNum,
                        c.dataNum + 1, 7 * c.dataNum + 3})
      for (int type : {1, 2})
        for (bool skipping : {false, true}) {
          if (nnCount < 1) continue;
          const size_t cells = static_cast<size_t>(nnCount) * c.queryNum;
          std::vector<int> index(cells, 7), plainIndex(cells, 9);
          std::vector<double> dist(cells, 7), plainDist(cells, 9);
          const unsigned char* s = skipping ? skip.data() : nullptr;
          nearestColumns(query.data(), c.queryNum, data.data(), c.dataNum, c.dim, type, nnCount, s,
                         index.data(), dist.data());
          plainNearestColumns(query.data(), c.queryNum, data.data(), c.dataNum, c.dim, type,
                              nnCount, s, plainIndex.data(), plainDist.data());
          EXPECT_EQ(index, plainIndex) << c.why << ", nnCount " << nnCount << ", type " << type
                                       << (skipping ? ", skipping" : "");
          EXPECT_EQ(std::memcmp(dist.data(), plainDist.data(), cells * sizeof(double)), 0)
              << c.why << ", nnCount " << nnCount << ", type " << type
              << (skipping ? ", skipping" : "");
          // the index table starts as the host's zeros
          std::vector<double> tableIndex(cells, 0), tableDist(cells, 7), expectIndex(cells);
          for (size_t k = 0; k < cells; k++) {
            expectIndex[k] = plainIndex[k] + 1.0;
            if (type == 2) plainDist[k] = std::sqrt(plainDist[k]);
          }
          nearestColumnTables(query.data(), c.queryNum, data.data(), c.dataNum, c.dim, type,
                              nnCount, s, tableIndex.data(), tableDist.data());
          EXPECT_EQ(tableIndex, expectIndex) << c.why << ", nnCount " << nnCount << ", type " << type;
          EXPECT_EQ(std::memcmp(tableDist.data(), plainDist.data(), cells * sizeof(double)), 0)
              << c.why << ", nnCount " << nnCount << ", type " << type << ": table distances";
          std::vector<double> indexAlone(cells, 0);
          nearestColumnTables(query.data(), c.queryNum, data.data(), c.dataNum, c.dim, type,
                              nnCount, s, indexAlone.data(), nullptr);
          EXPECT_EQ(indexAlone, expectIndex) << c.why << ", nnCount " << nnCount << ": no distances";
        }
  }
}

TEST(NearestColumns, DistancesBeyondTheIntRangeAreOrdinary) {
  // Squared distances 2.5e9, 3.6e9, 4.9e9, 1.6e9: the third is abandoned
  // against the kept 3.6e9 and must not enter the list.
  const double query[] = {0}, data[] = {5e4, 6e4, 7e4, 4e4};
  int index[2];
  double dist[2];
  nearestColumns(query, 1, data, 3, 1, 2, 2, nullptr, index, dist);
  EXPECT_EQ(index[0], 0);
  EXPECT_EQ(index[1], 1);
  EXPECT_EQ(dist[0], 2.5e9);
  EXPECT_EQ(dist[1], 3.6e9);
  nearestColumns(query, 1, data, 4, 1, 2, 2, nullptr, index, dist);
  EXPECT_EQ(index[0], 3);
  EXPECT_EQ(index[1], 0);

  // A real distance of exactly 2147483647 is a distance like any other.
  const double far[] = {3e9, 2147483647.0};
  nearestColumns(query, 1, far, 2, 1, 1, 1, nullptr, index, dist);
  EXPECT_EQ(index[0], 1);
  EXPECT_EQ(dist[0], 2147483647.0);
}

TEST(NearestColumns, UnfilledEntriesAndUncomparableColumns) {
  // NaN and Inf distances never enter; the rest of the list stays unfilled.
  const double query[] = {0}, data[] = {NAN, 2, INFINITY};
  int index[3];
  double dist[3];
  nearestColumns(query, 1, data, 3, 1, 1, 3, nullptr, index, dist);
  EXPECT_EQ(index[0], 1);
  EXPECT_EQ(dist[0], 2);
  for (int k = 1; k < 3; k++) {
    EXPECT_EQ(index[k], -1);
    EXPECT_EQ(dist[k], DBL_MAX);
  }
}

TEST(PairDistances, HandExampleAndSelfTableMatchesTheTwoMatrixForm) {
  const double m[] = {0, 0, 3, 4};  // columns [0 0] and [3 4]
  struct Case {
    PairDistance kind;
    double off;
  } cases[] = {{PAIR_L1, 7}, {PAIR_L2, 5}, {PAIR_SQUARED, 25}};
  for (const Case& c : cases) {
    double self[4] = {-1, -1, -1, -1}, pair[4];
    selfPairDistances(m, 2, 2, c.kind, self);
    EXPECT_EQ(self[1], c.off);
    EXPECT_EQ(self[2], c.off);
    EXPECT_EQ(self[0], -1);  // the diagonal is left to the caller
    EXPECT_EQ(self[3], -1);
    pairDistances(m, 2, m, 2, 2, c.kind, pair);
    EXPECT_EQ(pair[0], 0);
    EXPECT_EQ(pair[1], c.off);
    EXPECT_EQ(pair[2], c.off);
  }

  // Rectangular: 3 columns against 2, element (i, j) at i + 3 j.
  const double a[] = {1, 2, 3}, b[] = {0, 10};
  double out[6];
  pairDistances(a, 3, b, 2, 1, PAIR_L1, out);
  const double expected[] = {1, 2, 3, 9, 8, 7};
  for (int k = 0; k < 6; k++) EXPECT_EQ(out[k], expected[k]) << k;
}

}  // namespace
