// Dynamic programming over a score grid and dynamic time warping.
//
// Grid DP (maximising): dpOverMap01 (jump penalty), dpOverMap02 (transition
// matrix). Time warping (minimising): dtw1totalDist (type 1), dtw2totalDist
// (type 2), dtw3totalDist (type 3), dtw1totalDistFillAll (type 1 over the
// whole table), dtw1weightedTotalDist (type 1 with step weights). Paths are
// read back with backTrackDpTable.
//
// Tables are row-pointer matrices (T** with rows x cols cells); a path is an
// int array of (row, column) pairs with room for rows + cols positions. All
// indices are 0-based. dpInf marks an unreachable cell. The warping routines
// keep their predecessors as one-byte step codes (dtwStep) and take their
// table as a DtwTable: the caller's table, none, or a sink for finished
// rows (both of the latter with three rolling rows inside).
#ifndef VOXKIT_DPALIGN_H
#define VOXKIT_DPALIGN_H

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

// The host's console print (the only host call made here).
extern "C" int mexPrintf(const char* fmt, ...);

// Cost of an unreachable cell; its negative starts the maximising table.
const double dpInf = 2147483647.0;

// A grid cell: row, then column; (-1, -1) for none.
struct POSITION {
  int row;
  int col;
};

// Row-pointer matrix over one owned block, every cell set to fill, or left
// unwritten for a routine that writes every cell. rows() is null when the
// matrix has no rows.
template <class E>
class RowMatrix {
 public:
  RowMatrix(int rows, int cols, const E& fill) : RowMatrix(rows, cols) {
    std::fill(cells_.get(), cells_.get() + static_cast<size_t>(rows) * cols, fill);
  }
  RowMatrix(int rows, int cols)
      : cells_(new E[static_cast<size_t>(rows) * static_cast<size_t>(cols)]), rows_(rows) {
    for (int i = 0; i < rows; i++) rows_[i] = cells_.get() + static_cast<size_t>(i) * cols;
  }
  E** rows() { return rows_.empty() ? nullptr : rows_.data(); }

 private:
  std::unique_ptr<E[]> cells_;
  std::vector<E*> rows_;
};

// ---------------------------------------------------------------- helpers

// Euclidean distance of two frames of dim elements; 0 when dim <= 0.
template <class T>
T frameDistance(const T* a, const T* b, int dim) {
  T sum = 0;
  for (int k = 0; k < dim; k++) {
    const T diff = a[k] - b[k];
    sum += diff * diff;
  }
  return std::sqrt(sum);
}

// The frames of seq (len frames of dim elements, one after another) stored
// element by element: element k of frame j at [k * len + j].
template <class T>
std::vector<T> byElement(const T* seq, int len, int dim) {
  std::vector<T> out(static_cast<size_t>(len) * static_cast<size_t>(dim));
  for (int j = 0; j < len; j++)
    for (int k = 0; k < dim; k++)
      out[static_cast<size_t>(k) * len + j] = seq[static_cast<size_t>(j) * dim + k];
  return out;
}

// out[j] = frameDistance(a, frame j, dim) for j = from .. to, the frames given
// by byElement (len frames), bit for bit. The double version computes many
// frames at once with SIMD (frameDistances.cpp, runtime dispatch).
void frameDistances(const double* a, const double* frames, int len, int dim, int from, int to,
                    double* out);
template <class T>
void frameDistances(const T* a, const T* frames, int len, int dim, int from, int to, T* out) {
  const size_t stride = static_cast<size_t>(len);
  for (int j = from; j <= to; j++) {
    T sum = 0;
    for (int k = 0; k < dim; k++) {
      const T diff = a[k] - frames[k * stride + j];
      sum += diff * diff;
    }
    out[j] = std::sqrt(sum);
  }
}

// ceil(x / 2) for x >= 0, as the band limits use it.
inline int halfUp(int x) { return static_cast<int>(std::ceil(x / 2.0)); }

// The n (row, column) pairs of path in reverse order.
inline void reversePath(int* path, int n) {
  for (int t = 0; t < n / 2; t++) {
    std::swap(path[2 * t], path[2 * (n - 1 - t)]);
    std::swap(path[2 * t + 1], path[2 * (n - 1 - t) + 1]);
  }
}

// Path back from cell (row, col) through prev, written in path order;
// returns the number of positions.
template <class T>
int backTrackDpTable(T** /*table*/, int /*rows*/, int /*cols*/, POSITION** prev, int row,
                     int col, int* path) {
  path[0] = row;
  path[1] = col;
  int n = 1;
  POSITION p = prev[row][col];
  while (p.row >= 0 && p.col >= 0) {
    path[2 * n] = p.row;
    path[2 * n + 1] = p.col;
    n++;
    p = prev[p.row][p.col];
  }
  reversePath(path, n);
  return n;
}

template <class E>
void fillRows(E** m, int rows, int cols, const E& value) {
  for (int i = 0; i < rows; i++) std::fill(m[i], m[i] + cols, value);
}

// ---------------------------------------------------------------- grid DP

// The debug dump of the score table; skipped when the file cannot be made.
template <class T>
void writeDpTable(T** table, int rows, int cols) {
  std::FILE* fp = std::fopen("dpTable.txt", "w");
  if (fp == nullptr) return;
  for (int i = 0; i < rows; i++) {
    for (int j = 0; j < cols; j++) std::fprintf(fp, "%f ", static_cast<double>(table[i][j]));
    std::fprintf(fp, "\n");
  }
  std::fclose(fp);
}

// Grid DP with candidate(i, k, j) = score of reaching state j of stage i+1
// from state k of stage i, before the cell's own score.
template <class T, class Candidate>
T dpOverMapWith(T** map, int rows, int cols, T** table, const T* initProb,
                const bool* endState, int wantPath, int* path, int* pathLen, POSITION** prev,
                Candidate candidate, bool dump) {
  // 1. start values
  fillRows(table, rows, cols, static_cast<T>(-dpInf));
  if (wantPath) fillRows(prev, rows, cols, POSITION{-1, -1});
  // 2. first stage
  for (int j = 0; j < cols; j++) table[0][j] = map[0][j] + initProb[j];
  // 3. later stages; ties go to the lowest predecessor state
  for (int i = 0; i < rows - 1; i++) {
    for (int j = 0; j < cols; j++) {
      T best = candidate(i, 0, j);
      int from = 0;
      for (int k = 1; k < cols; k++) {
        const T cand = candidate(i, k, j);
        if (cand > best) {
          best = cand;
          from = k;
        }
      }
      if (wantPath) prev[i + 1][j] = POSITION{i, from};
      table[i + 1][j] = best + map[i + 1][j];
    }
  }
  // 4. debug dump
  if (dump) {
    mexPrintf("Writing dpTable.txt...\n");
    writeDpTable(table, rows, cols);
  }
  // 5. end search; ties go to the lowest state
  T best = static_cast<T>(-dpInf);
  int end = -1;
  for (int j = 0; j < cols; j++) {
    if (endState[j] && table[rows - 1][j] > best) {
      best = table[rows - 1][j];
      end = j;
    }
  }
  // 6. path, only from an end state that qualified
  if (wantPath)
    *pathLen = end >= 0 ? backTrackDpTable(table, rows, cols, prev, rows - 1, end, path) : 0;
  // 7.
  return best;
}

// Grid DP with a jump penalty: a step from state k to state j costs
// |k - j| x penalty. Writes "dpTable.txt".
template <class T>
T dpOverMap01(T** map, int rows, int cols, T** table, T penalty, const T* initProb,
              const bool* endState, int wantPath, int* path, int* pathLen, POSITION** prev) {
  auto candidate = [table, penalty](int i, int k, int j) {
    return table[i][k] - static_cast<T>(std::abs(k - j)) * penalty;
  };
  return dpOverMapWith(map, rows, cols, table, initProb, endState, wantPath, path, pathLen,
                       prev, candidate, true);
}

// Grid DP with a transition matrix (column-major cols x cols): element
// trans[j * cols + k] is added for a step from state k to state j.
template <class T>
T dpOverMap02(T** map, int rows, int cols, T** table, const T* trans, const T* initProb,
              const bool* endState, int wantPath, int* path, int* pathLen, POSITION** prev) {
  auto candidate = [table, trans, cols](int i, int k, int j) {
    return table[i][k] + trans[static_cast<size_t>(j) * cols + k];
  };
  return dpOverMapWith(map, rows, cols, table, initProb, endState, wantPath, path, pathLen,
                       prev, candidate, false);
}

// ---------------------------------------------------------------- time warping

// Predecessor step codes of the warping routines, one byte per cell: the
// cell reached from (i - rows, j - cols) of stepRows/stepCols.
enum dtwStep : uint8_t {
  STEP_NONE,       // no predecessor
  STEP_DIAGONAL,   // (i-1, j-1)
  STEP_TWO_ROWS,   // (i-2, j-1)
  STEP_TWO_COLS,   // (i-1, j-2)
  STEP_UP,         // (i-1, j)
  STEP_LEFT,       // (i, j-1)
};
const int dtwStepRows[] = {0, 1, 2, 1, 1, 0};
const int dtwStepCols[] = {0, 1, 1, 2, 0, 1};

// backTrackDpTable over step codes: the path back from cell (row, col),
// written in path order; returns the number of positions.
inline int backTrackDtwSteps(uint8_t** prev, int row, int col, int* path) {
  int n = 0;
  for (;;) {
    path[2 * n] = row;
    path[2 * n + 1] = col;
    n++;
    const uint8_t step = prev[row][col];
    if (step == STEP_NONE) break;
    row -= dtwStepRows[step];
    col -= dtwStepCols[step];
  }
  reversePath(path, n);
  return n;
}

// Total distance at the end cell of the last row, its column in *endCol.
// A free end takes the first smallest cell below dpInf; with none the
// result is dpInf and *endCol is left as it was.
template <class T>
T findMinDistInDtwTable(T** table, int rows, int cols, int endCorner, int* endCol) {
  if (endCorner == 1) {
    *endCol = cols - 1;
    return table[rows - 1][cols - 1];
  }
  T result = static_cast<T>(dpInf);
  for (int j = 0; j < cols; j++) {
    if (table[rows - 1][j] < result) {
      result = table[rows - 1][j];
      *endCol = j;
    }
  }
  return result;
}

// Where a warping routine leaves its cumulative distances: the caller's
// table, no table (nullptr), or a sink that receives each row once it is
// final, as (row index, len2 values), every row once and in order.
template <class T>
struct DtwTable {
  DtwTable(T** table) : rows(table) {}
  DtwTable(std::nullptr_t) {}
  DtwTable(std::function<void(int, const T*)> rowSink) : sink(std::move(rowSink)) {}
  T** rows = nullptr;
  std::function<void(int, const T*)> sink;
};

// DtwTable<T> as a parameter that takes no part in deducing T, so that a
// T** converts.
template <class T>
struct SameType {
  using type = T;
};
template <class T>
using DtwTableArg = typename SameType<DtwTable<T>>::type;

// The cumulative distances of one warping call: the caller's table, or
// three rolling rows (row i in ring row i % 3; no local step reaches
// further back than two rows), each handed to the sink when final.
template <class T>
class DtwRows {
 public:
  DtwRows(const DtwTable<T>& table, int len1, int len2)
      : len1_(len1), len2_(len2), owned_(table.rows == nullptr), sink_(&table.sink) {
    if (!owned_) {
      rows_ = table.rows;
      return;
    }
    ring_.resize(3 * static_cast<size_t>(len2));
    view_.resize(static_cast<size_t>(len1));
    for (int i = 0; i < len1; i++) view_[i] = ring_.data() + static_cast<size_t>(i % 3) * len2;
    rows_ = view_.data();
  }
  T** rows() const { return rows_; }
  T* operator[](int i) const { return rows_[i]; }
  // Row i is final.
  void rowDone(int i) const {
    if (owned_ && *sink_) (*sink_)(i, rows_[i]);
  }
  // Every cell from (i, j) on becomes unreachable, as a routine that gives
  // up leaves them; the rows from i on are final.
  void unreachableFrom(int i, int j) const {
    if (!owned_) {
      for (; i < len1_; i++, j = 0)
        if (j < len2_) std::fill(rows_[i] + j, rows_[i] + len2_, static_cast<T>(dpInf));
      return;
    }
    if (!*sink_) return;
    if (j < len2_) std::fill(rows_[i] + j, rows_[i] + len2_, static_cast<T>(dpInf));
    (*sink_)(i, rows_[i]);
    const std::vector<T> unreachable(static_cast<size_t>(len2_), static_cast<T>(dpInf));
    for (i++; i < len1_; i++) (*sink_)(i, unreachable.data());
  }

 private:
  int len1_, len2_;
  bool owned_;
  const std::function<void(int, const T*)>* sink_;
  std::vector<T> ring_;
  std::vector<T*> view_;
  T** rows_;
};

// One row of the warping: cells jLow .. jHigh are about to be computed; the
// others become unreachable (no predecessor), so each cell is written once.
template <class T>
void dtwRowOutside(T* row, uint8_t* codes, int len2, int jLow, int jHigh) {
  const size_t n = static_cast<size_t>(len2);
  const size_t lowEnd = static_cast<size_t>(std::clamp(jLow, 0, len2));
  const size_t highStart = static_cast<size_t>(std::clamp(jHigh + 1, static_cast<int>(lowEnd), len2));
  std::fill(row, row + lowEnd, static_cast<T>(dpInf));
  std::fill(row + highStart, row + n, static_cast<T>(dpInf));
  if (codes != nullptr) {
    std::fill(codes, codes + lowEnd, static_cast<uint8_t>(STEP_NONE));
    std::fill(codes + highStart, codes + n, static_cast<uint8_t>(STEP_NONE));
  }
}

// End search and back-tracking shared by every warping type. No path comes
// from a missing or unreachable end cell.
template <class T>
T dtwFinish(T** table, int len1, int len2, int endCorner, int wantPath, int* path,
            int* pathLen, uint8_t** prev) {
  int end = -1;
  const T result = findMinDistInDtwTable(table, len1, len2, endCorner, &end);
  if (wantPath)
    *pathLen = (end >= 0 && !(result >= dpInf)) ? backTrackDtwSteps(prev, len1 - 1, end, path)
                                                 : 0;
  return result;
}

// No alignment before any cell is computed: a table given is all dpInf and
// the path is empty.
template <class T>
T dtwNoAlignment(const DtwTable<T>& table, int len1, int len2, int* pathLen) {
  if (table.rows != nullptr || table.sink) DtwRows<T>(table, len1, len2).unreachableFrom(0, 0);
  if (pathLen != nullptr) *pathLen = 0;
  return static_cast<T>(dpInf);
}

// Type-1 length test: true when no alignment is possible.
inline bool dtwLengthsFail(int len1, int len2, int beginCorner, int endCorner) {
  // A zero denominator gives Inf (fails) or NaN for 0 / 0 (passes).
  const double down = static_cast<double>(len1 - 1) / static_cast<double>(len2 - 1);
  const double across = static_cast<double>(len2 - 1) / static_cast<double>(len1 - 1);
  return down > 2 || (beginCorner == 1 && endCorner == 1 && across > 2);
}

// The local steps of a cell (i, j) read rows i-2 (null when i < 2), i-1 and
// i; ties keep the earlier step.

// Type-1 local paths: from (i-1, j-1), (i-2, j-1), (i-1, j-2).
template <class T>
struct Type1Steps {
  void operator()(const T* up2, const T* up1, const T* /*row*/, int j, T& best,
                  uint8_t& step) const {
    best = up1[j - 1];
    step = STEP_DIAGONAL;
    if (up2 != nullptr && up2[j - 1] < best) {
      best = up2[j - 1];
      step = STEP_TWO_ROWS;
    }
    if (j >= 2 && up1[j - 2] < best) {
      best = up1[j - 2];
      step = STEP_TWO_COLS;
    }
  }
};

// Type-2 local paths: from (i-1, j-1), (i-1, j), (i, j-1).
template <class T>
struct Type2Steps {
  void operator()(const T* /*up2*/, const T* up1, const T* row, int j, T& best,
                  uint8_t& step) const {
    best = up1[j - 1];
    step = STEP_DIAGONAL;
    if (up1[j] < best) {
      best = up1[j];
      step = STEP_UP;
    }
    if (row[j - 1] < best) {
      best = row[j - 1];
      step = STEP_LEFT;
    }
  }
};

// Type-1 local paths with weights: step 0 from (i-2, j-1), step 1 from
// (i-1, j-1), step 2 from (i-1, j-2); a reachable predecessor value v counts
// as m x v + a. An unreachable one (dpInf or more) keeps its value whatever
// the weights, so it never makes a cell reachable.
template <class T>
struct WeightedType1Steps {
  T mW0, mW1, mW2, aW0, aW1, aW2;
  static T weigh(T v, T m, T a) { return v >= static_cast<T>(dpInf) ? v : m * v + a; }
  void operator()(const T* up2, const T* up1, const T* /*row*/, int j, T& best,
                  uint8_t& step) const {
    best = weigh(up1[j - 1], mW1, aW1);
    step = STEP_DIAGONAL;
    if (up2 != nullptr) {
      const T cand = weigh(up2[j - 1], mW0, aW0);
      if (best > cand) {
        best = cand;
        step = STEP_TWO_ROWS;
      }
    }
    if (j >= 2) {
      const T cand = weigh(up1[j - 2], mW2, aW2);
      if (best > cand) {
        best = cand;
        step = STEP_TWO_COLS;
      }
    }
  }
};

// Cells jFrom .. jTo of row i from their local steps and distances dist[j];
// false (after the rest of the table became unreachable) when a cell is
// above bound.
template <class T, class Steps>
bool dtwRowCells(const DtwRows<T>& t, int i, int jFrom, int jTo, const T* dist,
                 uint8_t* codes, T bound, const Steps& steps) {
  const T* up2 = i >= 2 ? t[i - 2] : nullptr;
  const T* up1 = t[i - 1];
  T* row = t[i];
  for (int j = jFrom; j <= jTo; j++) {
    T best;
    uint8_t step;
    steps(up2, up1, row, j, best, step);
    if (codes != nullptr) codes[j] = step;
    row[j] = best + dist[j];
    if (row[j] > bound) {
      t.unreachableFrom(i, j + 1);
      return false;
    }
  }
  t.rowDone(i);
  return true;
}

// Banded warping of types 1 and 2 and the weighted type: the length test,
// the parallelogram band, the first-row rule and the bound test per cell.
template <class T, class Steps>
T dtwBanded(const T* vec1, int len1, const T* vec2, int len2, int dim, int beginCorner,
            int endCorner, const DtwTable<T>& table, int wantPath, int* path, int* pathLen,
            uint8_t** prev, T bound, const Steps& steps) {
  const T inf = static_cast<T>(dpInf);
  // 1. length test
  if (dtwLengthsFail(len1, len2, beginCorner, endCorner))
    return dtwNoAlignment(table, len1, len2, pathLen);
  // 2. initialisation: each row's cells outside its band become unreachable
  //    as the row is reached
  const DtwRows<T> t(table, len1, len2);
  std::vector<T> dist(static_cast<size_t>(len2));
  const std::vector<T> frames2 = byElement(vec2, len2, dim);
  // 3. first cell; 4. free start: plain distances along the first row
  const int last = beginCorner != 1 ? std::max((len2 - 1) - halfUp(len1 - 1), 0) : 0;
  dtwRowOutside(t[0], wantPath ? prev[0] : nullptr, len2, 0, last);
  frameDistances(vec1, frames2.data(), len2, dim, 0, last, dist.data());
  for (int j = 0; j <= last; j++) {
    t[0][j] = dist[j];
    if (wantPath) prev[0][j] = STEP_NONE;
    if (t[0][j] > bound) {
      t.unreachableFrom(0, j + 1);
      return inf;
    }
  }
  t.rowDone(0);
  // 5. band rows
  for (int i = 1; i < len1; i++) {
    int jLow = halfUp(i);
    if (endCorner == 1) jLow = std::max(jLow, (len2 - 1) - 2 * (len1 - 1 - i));
    int jHigh = (len2 - 1) - halfUp(len1 - 1 - i);
    if (beginCorner == 1) jHigh = std::min(jHigh, 2 * i);
    uint8_t* codes = wantPath ? prev[i] : nullptr;
    dtwRowOutside(t[i], codes, len2, jLow, jHigh);
    if (jHigh < jLow) {
      t.rowDone(i);
      continue;
    }
    frameDistances(vec1 + static_cast<size_t>(i) * dim, frames2.data(), len2, dim, jLow, jHigh,
                   dist.data());
    if (!dtwRowCells(t, i, jLow, jHigh, dist.data(), codes, bound, steps)) return inf;
  }
  // 6 to 8. end search and path
  return dtwFinish(t.rows(), len1, len2, endCorner, wantPath, path, pathLen, prev);
}

// Type 1: local paths from (i-1, j-1), (i-2, j-1), (i-1, j-2). prev holds
// step codes when wantPath.
template <class T>
T dtw1totalDist(const T* vec1, int len1, const T* vec2, int len2, int dim, int beginCorner,
                int endCorner, DtwTableArg<T> table, int wantPath, int* path, int* pathLen,
                uint8_t** prev, T bound) {
  return dtwBanded(vec1, len1, vec2, len2, dim, beginCorner, endCorner, table, wantPath, path,
                   pathLen, prev, bound, Type1Steps<T>());
}

// Type 2: local paths from (i-1, j-1), (i-1, j), (i, j-1), in the type-1 band.
template <class T>
T dtw2totalDist(const T* vec1, int len1, const T* vec2, int len2, int dim, int beginCorner,
                int endCorner, DtwTableArg<T> table, int wantPath, int* path, int* pathLen,
                uint8_t** prev, T bound) {
  return dtwBanded(vec1, len1, vec2, len2, dim, beginCorner, endCorner, table, wantPath, path,
                   pathLen, prev, bound, Type2Steps<T>());
}

// Type 1 with step weights mW (multipliers) and aW (addends).
template <class T>
T dtw1weightedTotalDist(const T* vec1, int len1, const T* vec2, int len2, int dim,
                        int beginCorner, int endCorner, DtwTableArg<T> table, T mW0, T mW1, T mW2, T aW0,
                        T aW1, T aW2, int wantPath, int* path, int* pathLen, uint8_t** prev,
                        T bound) {
  const WeightedType1Steps<T> steps{mW0, mW1, mW2, aW0, aW1, aW2};
  return dtwBanded(vec1, len1, vec2, len2, dim, beginCorner, endCorner, table, wantPath, path,
                   pathLen, prev, bound, steps);
}

// The first row of the unbanded types: d(0, 0), then plain distances when
// the start is free, unreachable otherwise; no predecessors.
template <class T>
void dtwFirstRowAll(const T* vec1, const T* frames2, int len2, int dim, bool freeStart,
                    T* row, uint8_t* codes, T* dist) {
  const int last = freeStart ? len2 - 1 : 0;
  frameDistances(vec1, frames2, len2, dim, 0, last, dist);
  for (int j = 0; j < len2; j++) {
    row[j] = j <= last ? dist[j] : static_cast<T>(dpInf);
    if (codes != nullptr) codes[j] = STEP_NONE;
  }
}

// Type 3: local paths from (i-1, j) and (i-1, j-1); every cell, no bound.
template <class T>
T dtw3totalDist(const T* vec1, int len1, const T* vec2, int len2, int dim, int beginCorner,
                int endCorner, DtwTableArg<T> table, int wantPath, int* path, int* pathLen,
                uint8_t** prev) {
  // 1. corner test
  if (beginCorner == 1 && endCorner == 1 && len1 < len2)
    return dtwNoAlignment(table, len1, len2, pathLen);
  // 2. initialisation: every cell is written below
  const DtwRows<T> t(table, len1, len2);
  std::vector<T> dist(static_cast<size_t>(len2));
  const std::vector<T> frames2 = byElement(vec2, len2, dim);
  // 3. first cell; 5. free start (beginCorner exactly 0): plain distances
  //    along the first row
  dtwFirstRowAll(vec1, frames2.data(), len2, dim, beginCorner == 0, t[0],
                 wantPath ? prev[0] : nullptr, dist.data());
  t.rowDone(0);
  for (int i = 1; i < len1; i++) {
    frameDistances(vec1 + static_cast<size_t>(i) * dim, frames2.data(), len2, dim, 0, len2 - 1,
                   dist.data());
    const T* up = t[i - 1];
    T* row = t[i];
    uint8_t* codes = wantPath ? prev[i] : nullptr;
    // 4. first column
    row[0] = up[0] + dist[0];
    if (codes != nullptr) codes[0] = STEP_UP;
    // 6. every other cell; ties and NaN go to the diagonal
    for (int j = 1; j < len2; j++) {
      const bool fromUp = up[j] < up[j - 1];
      row[j] = (fromUp ? up[j] : up[j - 1]) + dist[j];
      if (codes != nullptr) codes[j] = fromUp ? STEP_UP : STEP_DIAGONAL;
    }
    t.rowDone(i);
  }
  // 7. end search and path
  return dtwFinish(t.rows(), len1, len2, endCorner, wantPath, path, pathLen, prev);
}

// Type 1 over every cell of the table, no band and no bound.
template <class T>
T dtw1totalDistFillAll(const T* vec1, int len1, const T* vec2, int len2, int dim,
                       int beginCorner, int endCorner, DtwTableArg<T> table, int wantPath, int* path,
                       int* pathLen, uint8_t** prev) {
  // 1. length test
  if (dtwLengthsFail(len1, len2, beginCorner, endCorner))
    return dtwNoAlignment(table, len1, len2, pathLen);
  // 2. initialisation: every cell is written below
  const DtwRows<T> t(table, len1, len2);
  std::vector<T> dist(static_cast<size_t>(len2));
  const std::vector<T> frames2 = byElement(vec2, len2, dim);
  // 3. first cell; 4. free start: the whole first row
  dtwFirstRowAll(vec1, frames2.data(), len2, dim, beginCorner != 1, t[0],
                 wantPath ? prev[0] : nullptr, dist.data());
  t.rowDone(0);
  // 5. every other cell; column 0 stays unreachable
  for (int i = 1; i < len1; i++) {
    uint8_t* codes = wantPath ? prev[i] : nullptr;
    dtwRowOutside(t[i], codes, len2, 1, len2 - 1);
    frameDistances(vec1 + static_cast<size_t>(i) * dim, frames2.data(), len2, dim, 1, len2 - 1,
                   dist.data());
    dtwRowCells(t, i, 1, len2 - 1, dist.data(), codes, static_cast<T>(INFINITY),
                Type1Steps<T>());
  }
  // 6. end search and path
  return dtwFinish(t.rows(), len1, len2, endCorner, wantPath, path, pathLen, prev);
}

#endif
