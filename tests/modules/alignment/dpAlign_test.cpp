// The alignment templates without the host, under AddressSanitizer and
// UndefinedBehaviorSanitizer: every routine on every small shape, corner
// and bound, checked for paths that stay in the table, follow the local
// steps and add up to the returned distance, and against the plain
// recurrence under every SIMD target.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "dpAlign.h"
#include "sameBits.h"
#include "simdTargets.h"

namespace {

// Picks the routine in align and the recurrence in plainAlign. FULL takes the same steps as TYPE1
// but over the whole table, with no band and no bound. Failure messages print the number, so "kind
// 3" is FULL.
enum Kind { TYPE1, TYPE2, TYPE3, FULL, WEIGHTED };

// What align and plainAlign both return, so the two compare field by field. The table is row by
// row, cell (i, j) at i * len2 + j. An empty path means that no path was asked for or none was
// found.
struct Outcome {
  double total = 0;
  std::vector<int> path;  // pairs (row, column)
  std::vector<double> table;
};

// Two sequences of frames stored back to back: frame i of vec1 is the dim values from i * dim on.
struct Case {
  std::vector<double> vec1, vec2;
  int dim, len1, len2;
};

// Draws vec1 before vec2 from the shared generator, so the data depend on the seed and on every
// earlier call; a case added in a loop changes the ones after it.
Case makeCase(std::mt19937& rng, int dim, int len1, int len2) {
  std::uniform_real_distribution<double> u(-1, 1);
  Case c{std::vector<double>(static_cast<size_t>(dim) * len1),
         std::vector<double>(static_cast<size_t>(dim) * len2), dim, len1, len2};
  for (double& x : c.vec1) x = u(rng);
  for (double& x : c.vec2) x = u(rng);
  return c;
}

// How a call gets its table: none (the routine keeps rolling rows and the
// outcome has no table), the caller's rows, or a sink for finished rows
// (which must come once each, in order).
enum TableKind { NO_TABLE, ROW_TABLE, ROW_SINK };

// One routine call.
Outcome align(Kind kind, const Case& c, int beginCorner, int endCorner, bool wantPath,
              double bound = dpInf, const double* mW = nullptr, const double* aW = nullptr,
              TableKind tableKind = ROW_TABLE) {
  // The filler -7.0 shows cells the routine leaves alone: the oracle has dpInf in unreachable
  // cells, so the routine must write those too.
  RowMatrix<double> rows(tableKind == ROW_TABLE ? c.len1 : 0, c.len2, -7.0);
  std::vector<double> sunk;
  int nextRow = 0;
  DtwTable<double> table(rows.rows());
  if (tableKind == ROW_SINK)
    table = DtwTable<double>([&](int i, const double* row) {
      // A repeated, skipped or late row fails here. Rows missing at the end only show when the
      // collected table is compared with the oracle's.
      EXPECT_EQ(i, nextRow++);
      sunk.insert(sunk.end(), row, row + c.len2);
    });
  // With no path wanted there are no predecessor rows at all, so a routine that touched them
  // anyway would leave the buffer.
  RowMatrix<uint8_t> prev(wantPath ? c.len1 : 0, wantPath ? c.len2 : 0, uint8_t{99});
  // Each step moves on by at least one row or column, so a path has at most len1 + len2 - 1 cells
  // of two ints each: 3 x 4 needs at most 12 ints and gets 14.
  std::vector<int> path(2 * (static_cast<size_t>(c.len1) + c.len2));
  int pathLen = 0;
  // Multiplying by 1 and adding 0 leaves a total as it is, which makes WEIGHTED agree with TYPE1
  // unless the caller passes weights.
  const double ones[3] = {1, 1, 1}, zeros[3] = {0, 0, 0};
  if (mW == nullptr) mW = ones;
  if (aW == nullptr) aW = zeros;
  const double* v1 = c.vec1.data();
  const double* v2 = c.vec2.data();
  Outcome r;
  switch (kind) {
    case TYPE1:
      r.total = dtw1totalDist(v1, c.len1, v2, c.len2, c.dim, beginCorner, endCorner,
                              table, wantPath, path.data(), &pathLen, prev.rows(), bound);
      break;
    case TYPE2:
      r.total = dtw2totalDist(v1, c.len1, v2, c.len2, c.dim, beginCorner, endCorner,
                              table, wantPath, path.data(), &pathLen, prev.rows(), bound);
      break;
    // This routine and the FULL one take no bound, so the bound given to align has no effect on
    // them; plainAlign leaves it out for the same two kinds.
    case TYPE3:
      r.total = dtw3totalDist(v1, c.len1, v2, c.len2, c.dim, beginCorner, endCorner,
                              table, wantPath, path.data(), &pathLen, prev.rows());
      break;
    case FULL:
      r.total = dtw1totalDistFillAll(v1, c.len1, v2, c.len2, c.dim, beginCorner, endCorner,
                                     table, wantPath, path.data(), &pathLen, prev.rows());
      break;
    case WEIGHTED:
      r.total = dtw1weightedTotalDist(v1, c.len1, v2, c.len2, c.dim, beginCorner, endCorner,
                                      table, mW[0], mW[1], mW[2], aW[0], aW[1], aW[2],
                                      wantPath, path.data(), &pathLen, prev.rows(), bound);
      break;
  }
  // pathLen counts pairs, hence twice as many ints; it starts at 0, so a call that sets no path
  // gives an empty one.
  r.path.assign(path.begin(), path.begin() + 2 * pathLen);
  if (tableKind == ROW_TABLE)
    for (int i = 0; i < c.len1; i++)
      r.table.insert(r.table.end(), rows.rows()[i], rows.rows()[i] + c.len2);
  if (tableKind == ROW_SINK) r.table = sunk;
  return r;
}

// The oracle: each routine's recurrence as plain loops over a full table
// that starts unreachable, frameDistance per cell and a table of predecessor
// positions, as the routines were first written.
Outcome plainAlign(Kind kind, const Case& c, int bc, int ec, double bound, const double* mW,
                   const double* aW) {
  const int len1 = c.len1, len2 = c.len2, dim = c.dim;
  Outcome r;
  r.table.assign(static_cast<size_t>(len1) * len2, dpInf);
  // A position of -1, -1 marks a cell with no predecessor, which is where the walk back at the end
  // stops.
  std::vector<POSITION> prev(r.table.size(), POSITION{-1, -1});
  auto t = [&](int i, int j) -> double& { return r.table[static_cast<size_t>(i) * len2 + j]; };
  auto from = [&](int i, int j) -> POSITION& { return prev[static_cast<size_t>(i) * len2 + j]; };
  auto d = [&](int i, int j) {
    return frameDistance(c.vec1.data() + i * dim, c.vec2.data() + j * dim, dim);
  };
  // Keeps an unreachable total out of the weighting. Multiplied by -1 it would become the lowest
  // candidate of all, and a path would run through a cell that nothing leads to.
  auto weigh = [](double v, double m, double a) { return v >= dpInf ? v : m * v + a; };
  const bool banded = kind == TYPE1 || kind == TYPE2 || kind == WEIGHTED;
  // Every early return below leaves this total and an empty path, but keeps the cells filled so
  // far, and the tests compare those as well.
  r.total = dpInf;
  if (kind == TYPE3) {
    // A step here gains at most one column per row, so from (0, 0) row i reaches column i at most:
    // with 3 rows and 5 columns the path ends at column 2, short of 4.
    if (bc == 1 && ec == 1 && len1 < len2) return r;
    t(0, 0) = d(0, 0);
    for (int i = 1; i < len1; i++) {
      t(i, 0) = t(i - 1, 0) + d(i, 0);
      from(i, 0) = POSITION{i - 1, 0};
    }
    // Only corner 0 frees the start here, while the other kinds free it for anything but 1. A
    // corner of 2 or -1 therefore means a fixed start for TYPE3 and a free one for the rest.
    if (bc == 0)
      for (int j = 1; j < len2; j++) t(0, j) = d(0, j);
    for (int i = 1; i < len1; i++)
      for (int j = 1; j < len2; j++) {
        // Strictly less, so a tie goes to the diagonal, and so does a comparison with NaN. The
        // choice decides the path, which must match exactly.
        if (t(i - 1, j) < t(i - 1, j - 1)) {
          t(i, j) = t(i - 1, j) + d(i, j);
          from(i, j) = POSITION{i - 1, j};
        } else {
          t(i, j) = t(i - 1, j - 1) + d(i, j);
          from(i, j) = POSITION{i - 1, j - 1};
        }
      }
  } else {
    if (dtwLengthsFail(len1, len2, bc, ec)) return r;
    t(0, 0) = d(0, 0);
    // Only a cell above the bound stops the run; one equal to it, or NaN, goes on. The check comes
    // after the cell is stored, so the cell that stops it stays in the table.
    if (banded && t(0, 0) > bound) return r;
    if (bc != 1) {
      // The steps cover at most two rows per column, so a start too far right could not reach the
      // last row. For 5 x 9 the last start is 8 - 2 = 6, from which two steps of (2, 1) reach (4,
      // 8).
      const int last = banded ? (len2 - 1) - halfUp(len1 - 1) : len2 - 1;
      for (int j = 1; j <= last; j++) {
        t(0, j) = d(0, j);
        if (banded && t(0, j) > bound) return r;
      }
    }
    for (int i = 1; i < len1; i++) {
      int jLow = 1, jHigh = len2 - 1;
      // The band keeps cells that the steps can reach from the start and that can still reach the
      // end. For 5 x 9 with both corners fixed, row 2 has jLow = max(1, 8 - 4) = 4 and jHigh =
      // min(8 - 1, 4) = 4, so only column 4 is filled.
      if (banded) {
        jLow = halfUp(i);
        if (ec == 1) jLow = std::max(jLow, (len2 - 1) - 2 * (len1 - 1 - i));
        jHigh = (len2 - 1) - halfUp(len1 - 1 - i);
        if (bc == 1) jHigh = std::min(jHigh, 2 * i);
      }
      for (int j = jLow; j <= jHigh; j++) {
        double best;
        POSITION at;
        // Candidates are tried diagonal first and replaced only by a strictly smaller one, so
        // their order settles ties. The left neighbour is in the current row, which is why columns
        // must run upwards.
        if (kind == TYPE2) {
          best = t(i - 1, j - 1), at = POSITION{i - 1, j - 1};
          if (t(i - 1, j) < best) best = t(i - 1, j), at = POSITION{i - 1, j};
          if (t(i, j - 1) < best) best = t(i, j - 1), at = POSITION{i, j - 1};
        } else if (kind == WEIGHTED) {
          // The weights act on the whole total so far, not on the new distance, so they compound
          // along the path. With mW {1.5, 0.75, 2} and aW {0.25, 0, 1}, a diagonal total of 4
          // weighs 3 and beats a total of 2 from two rows up, which weighs 3.25.
          best = weigh(t(i - 1, j - 1), mW[1], aW[1]), at = POSITION{i - 1, j - 1};
          if (i >= 2 && best > weigh(t(i - 2, j - 1), mW[0], aW[0]))
            best = weigh(t(i - 2, j - 1), mW[0], aW[0]), at = POSITION{i - 2, j - 1};
          if (j >= 2 && best > weigh(t(i - 1, j - 2), mW[2], aW[2]))
            best = weigh(t(i - 1, j - 2), mW[2], aW[2]), at = POSITION{i - 1, j - 2};
        } else {
          // The tests on i and j keep the two-cell steps inside the table. The order of candidates
          // matches the weighted branch, so neutral weights give the same path on ties.
          best = t(i - 1, j - 1), at = POSITION{i - 1, j - 1};
          if (i >= 2 && t(i - 2, j - 1) < best) best = t(i - 2, j - 1), at = POSITION{i - 2, j - 1};
          if (j >= 2 && t(i - 1, j - 2) < best) best = t(i - 1, j - 2), at = POSITION{i - 1, j - 2};
        }
        from(i, j) = at;
        t(i, j) = best + d(i, j);
        if (banded && t(i, j) > bound) return r;
      }
    }
  }
  int end = -1;
  if (ec == 1) {
    end = len2 - 1;
    r.total = t(len1 - 1, end);
  } else {
    // Starting from dpInf with a strict comparison, this takes the leftmost of equal minima and
    // passes over unreachable and NaN cells; if nothing qualifies, end stays -1.
    for (int j = 0; j < len2; j++)
      if (t(len1 - 1, j) < r.total) r.total = t(len1 - 1, j), end = j;
  }
  if (end < 0 || r.total >= dpInf) return r;
  std::vector<POSITION> back{POSITION{len1 - 1, end}};
  // Each predecessor lies in an earlier row or column, so the walk must end. It collects cells
  // from last to first, and the loop below turns them round.
  for (POSITION p = from(len1 - 1, end); p.row >= 0 && p.col >= 0; p = from(p.row, p.col))
    back.push_back(p);
  for (auto p = back.rbegin(); p != back.rend(); ++p) {
    r.path.push_back(p->row);
    r.path.push_back(p->col);
  }
  return r;
}


// The steps each recurrence may take, as row and column differences. No kind allows (0, 0), so a
// path that repeats a cell fails.
bool stepAllowed(Kind kind, int di, int dj) {
  switch (kind) {
    case TYPE2:
      return (di == 1 && dj == 1) || (di == 1 && dj == 0) || (di == 0 && dj == 1);
    case TYPE3:
      return di == 1 && (dj == 0 || dj == 1);
    default:
      return (di == 1 && dj == 1) || (di == 2 && dj == 1) || (di == 1 && dj == 2);
  }
}

TEST(FrameDistances, EqualVecDistanceBitForBitUnderEverySimdTarget) {
  std::mt19937 rng(3);
  for (int dim : {0, 1, 2, 7, 8, 9, 39, 40}) {
    const Case c = makeCase(rng, dim, 3, 71);
    const std::vector<double> frames = byElement(c.vec2.data(), c.len2, dim);
    forEachSimdTarget([&](const std::string& target) {
      // The first range for each start is empty (to = from - 1), then lengths grow by 3, so starts
      // and lengths fall differently against any vector width.
      for (int from = 0; from < 12; from++)
        for (int to = from - 1; to < c.len2; to += 3) {
          // The filler -1.0 is expected back outside from .. to, so a write beyond the range shows
          // up.
          std::vector<double> out(c.len2, -1.0);
          frameDistances(c.vec1.data() + dim, frames.data(), c.len2, dim, from, to, out.data());
          for (int j = 0; j < c.len2; j++) {
            const double want =
                (j >= from && j <= to)
                    ? frameDistance(c.vec1.data() + dim, c.vec2.data() + j * dim, dim)
                    : -1.0;
            ASSERT_TRUE(sameDouble(out[j], want)) << target << " dim " << dim << " j " << j;
          }
        }
    });
  }
}

// Every routine gives the plain recurrence's distance, path and table bit
// for bit, with and without path, with no table, the caller's rows or a row
// sink, on random sequences of several
// dimensions (some with NaN and Inf frames), every corner and bound, and
// under every SIMD target.
TEST(Warping, EqualThePlainRecurrenceUnderEverySimdTarget) {
  std::mt19937 rng(13);
  const Kind kinds[] = {TYPE1, TYPE2, TYPE3, FULL, WEIGHTED};
  // All different, so a routine that mixed up two of the steps' weights would give other totals.
  const double mW[3] = {1.5, 0.75, 2}, aW[3] = {0.25, 0, 1};
  // Includes shapes some kinds cannot align: 9 x 30 with both corners fixed needs 29 columns in 8
  // rows, while a step gains at most 2 per row.
  struct Shape {
    int dim, len1, len2;
  } shapes[] = {{39, 40, 37}, {13, 23, 41}, {3, 17, 9}, {1, 1, 12}, {39, 12, 1},
                {2, 1, 1},    {5, 9, 30},   {0, 6, 8},  {8, 33, 33}};
  for (const Shape& sh : shapes)
    for (int special = 0; special < 2; special++) {
      Case c = makeCase(rng, sh.dim, sh.len1, sh.len2);
      // With dim 0 the vectors are empty and there is no element to overwrite.
      if (special && sh.dim > 0) {
        c.vec1[(sh.len1 / 2) * sh.dim] = NAN;
        c.vec2[(sh.len2 / 3) * sh.dim] = INFINITY;
      }
      for (Kind kind : kinds)
        for (int bc = 0; bc <= 2; bc++)
          for (int ec = 0; ec <= 1; ec++)
            for (double bound : {dpInf, static_cast<double>(INFINITY), 0.8 * sh.len1}) {
              // Computed once per setting, then every target and every choice of outputs is held
              // to this one result.
              const Outcome want = plainAlign(kind, c, bc, ec, bound, mW, aW);
              forEachSimdTarget([&](const std::string& target) {
                const std::string where = target + " kind " + std::to_string(kind) + " " +
                                          std::to_string(sh.dim) + "x" +
                                          std::to_string(sh.len1) + "x" +
                                          std::to_string(sh.len2) + " special " +
                                          std::to_string(special) + " corners " +
                                          std::to_string(bc) + " " + std::to_string(ec) +
                                          " bound " + std::to_string(bound);
                // The lowest bit asks for the path and the rest picks the table kind: 5 is a path
                // with ROW_SINK, 0 is neither path nor table.
                for (int outputs = 0; outputs < 6; outputs++) {
                  const bool wantPath = outputs & 1;
                  const TableKind tableKind = static_cast<TableKind>(outputs / 2);
                  const bool wantTable = tableKind != NO_TABLE;
                  const Outcome got = align(kind, c, bc, ec, wantPath, bound, mW, aW, tableKind);
                  ASSERT_TRUE(sameDouble(want.total, got.total)) << where;
                  if (wantPath) {
                    ASSERT_EQ(want.path, got.path) << where;
                  }
                  // The oracle's table has all len1 * len2 cells even after a stop at the bound,
                  // so a sink must still be given the remaining rows.
                  if (wantTable) {
                    ASSERT_TRUE(sameDoubles(want.table, got.table)) << where;
                  }
                }
              });
            }
    }
}

// Checks the results against their own rules instead of the oracle, and takes corners from -1 to
// 2, so values other than 0 and 1 are covered too.
TEST(Warping, EveryShapeCornerAndBound) {
  std::mt19937 rng(5);
  const Kind kinds[] = {TYPE1, TYPE2, TYPE3, FULL, WEIGHTED};
  for (int dim : {0, 2})
    for (int len1 = 1; len1 <= 9; len1++)
      for (int len2 = 1; len2 <= 9; len2++) {
        const Case c = makeCase(rng, dim, len1, len2);
        for (Kind kind : kinds)
          for (int bc = -1; bc <= 2; bc++)
            for (int ec = -1; ec <= 2; ec++)
              for (double bound : {dpInf, 1.5, -1.0}) {
                const std::string where = "kind " + std::to_string(kind) + " " +
                                          std::to_string(len1) + "x" + std::to_string(len2) +
                                          " corners " + std::to_string(bc) + " " +
                                          std::to_string(ec) + " bound " +
                                          std::to_string(bound);
                const Outcome full = align(kind, c, bc, ec, true, bound);
                const Outcome bare = align(kind, c, bc, ec, false, bound);
                ASSERT_TRUE(full.total == bare.total ||
                            (std::isnan(full.total) && std::isnan(bare.total)))
                    << where;
                ASSERT_EQ(full.table, bare.table) << where;
                const int n = static_cast<int>(full.path.size() / 2);
                // Written as a negation so that a NaN total lands here as well as an unreachable
                // one; neither may come with a path.
                if (!(full.total < dpInf)) {
                  ASSERT_EQ(n, 0) << where;
                  continue;
                }
                ASSERT_GE(n, 1) << where;
                ASSERT_EQ(full.path[0], 0) << where;
                ASSERT_EQ(full.path[2 * (n - 1)], len1 - 1) << where;
                if (ec == 1) {
                  ASSERT_EQ(full.path[2 * n - 1], len2 - 1) << where;
                }
                // Mirrors how the kinds read the corner: TYPE3 starts at column 0 unless it is 0,
                // the others only when it is 1.
                if (kind == TYPE3 ? bc != 0 : bc == 1) {
                  ASSERT_EQ(full.path[1], 0) << where;
                }
                // Adds up the plain distances along the path. This holds for WEIGHTED too, because
                // align is called here without weights.
                double sum = frameDistance(c.vec1.data(), c.vec2.data() + full.path[1] * dim, dim);
                for (int k = 1; k < n; k++) {
                  const int r = full.path[2 * k], col = full.path[2 * k + 1];
                  ASSERT_TRUE(r >= 0 && r < len1 && col >= 0 && col < len2) << where;
                  ASSERT_TRUE(stepAllowed(kind, r - full.path[2 * k - 2],
                                          col - full.path[2 * k - 1]))
                      << where;
                  sum += frameDistance(c.vec1.data() + r * dim, c.vec2.data() + col * dim, dim);
                }
                ASSERT_NEAR(sum, full.total, 1e-9) << where;
                ASSERT_EQ(full.table[static_cast<size_t>(len1 - 1) * len2 +
                                     full.path[2 * n - 1]],
                          full.total)
                    << where;
              }
      }
}

TEST(Warping, DefaultWeightsAreTypeOne) {
  std::mt19937 rng(7);
  for (int trial = 0; trial < 200; trial++) {
    // The first 169 trials go through every pair of lengths from 1 to 13; the other 31 repeat the
    // first pairs with new values.
    const Case c = makeCase(rng, 3, 1 + trial % 13, 1 + (trial / 13) % 13);
    for (int bc = 0; bc <= 1; bc++)
      for (int ec = 0; ec <= 1; ec++) {
        const Outcome plain = align(TYPE1, c, bc, ec, true);
        const Outcome weighted = align(WEIGHTED, c, bc, ec, true);
        ASSERT_EQ(plain.total, weighted.total);
        ASSERT_EQ(plain.path, weighted.path);
        ASSERT_EQ(plain.table, weighted.table);
      }
  }
}

TEST(Warping, UnreachablePredecessorsStayUnreachableWhateverTheWeights) {
  std::mt19937 rng(9);
  // Zero and negative multipliers and negative addends are the ones that could pull an unreachable
  // cell below a real total.
  const double mWs[][3] = {{0, 0, 0}, {0.5, 0.5, 0.5}, {0, 1, 0}, {-1, 1, -1}};
  const double aWs[][3] = {{0, 0, 0}, {1, 1, 1}, {-3, 0, -3}};
  for (int trial = 0; trial < 60; trial++) {
    const Case c = makeCase(rng, 2, 2 + trial % 7, 2 + trial % 11);
    for (const auto& mW : mWs)
      for (const auto& aW : aWs)
        for (int bc = 0; bc <= 1; bc++) {
          const Outcome r = align(WEIGHTED, c, bc, 0, true, dpInf, mW, aW);
          if (r.path.empty()) continue;
          // A path starts in the first row, at (0, 0) when the start is fixed.
          ASSERT_EQ(r.path[0], 0);
          if (bc == 1) {
            ASSERT_EQ(r.path[1], 0);
          }
        }
  }
}

TEST(GridDp, PathsStayInTheGridAndScoreTheOptimum) {
  std::mt19937 rng(11);
  std::uniform_real_distribution<double> u(-2, 2);
  for (int rows = 1; rows <= 6; rows++)
    for (int cols = 1; cols <= 6; cols++)
      for (int model = 0; model < 2; model++) {
        RowMatrix<double> map(rows, cols, 0.0);
        for (int i = 0; i < rows; i++)
          for (int j = 0; j < cols; j++) map.rows()[i][j] = u(rng);
        std::vector<double> init(cols), trans(static_cast<size_t>(cols) * cols);
        for (double& x : init) x = u(rng);
        for (double& x : trans) x = u(rng);
        // The routines take a plain bool pointer, which std::vector<bool> cannot give.
        std::unique_ptr<bool[]> ends(new bool[cols]);
        // Bars every third column as an end: with 3 rows and 6 columns, columns 0 and 3. At least
        // one column stays open, since two neighbours are never both barred and a single column is
        // always allowed.
        for (int j = 0; j < cols; j++) ends[j] = (j + rows) % 3 != 0 || cols == 1;
        RowMatrix<double> table(rows, cols, 0.0);
        RowMatrix<POSITION> prev(rows, cols, POSITION{-1, -1});
        std::vector<int> path(2 * (rows + cols));
        // Starts at -1 so that the check against rows fails if the routine never sets it.
        int pathLen = -1;
        const double best =
            model == 0 ? dpOverMap01(map.rows(), rows, cols, table.rows(), 0.3, init.data(),
                                     ends.get(), 1, path.data(), &pathLen, prev.rows())
                       : dpOverMap02(map.rows(), rows, cols, table.rows(), trans.data(),
                                     init.data(), ends.get(), 1, path.data(), &pathLen,
                                     prev.rows());
        ASSERT_EQ(pathLen, rows);
        double score = init[path[1]] + map.rows()[0][path[1]];
        for (int i = 0; i < rows; i++) {
          ASSERT_EQ(path[2 * i], i);
          ASSERT_TRUE(path[2 * i + 1] >= 0 && path[2 * i + 1] < cols);
          if (i == 0) continue;
          const int k = path[2 * i - 1], j = path[2 * i + 1];
          // Model 0 charges 0.3 per column moved, so going from column 1 to 4 costs 0.9; the other
          // model looks up trans with the new column as the major index and the old one as the
          // minor.
          score += (model == 0 ? -std::abs(k - j) * 0.3 : trans[j * cols + k]) + map.rows()[i][j];
        }
        ASSERT_TRUE(ends[path[2 * rows - 1]]);
        ASSERT_NEAR(score, best, 1e-12);
      }
}

}  // namespace
