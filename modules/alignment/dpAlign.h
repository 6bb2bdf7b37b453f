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
// indices are 0-based. dpInf marks an unreachable cell.
#ifndef VOXKIT_DPALIGN_H
#define VOXKIT_DPALIGN_H

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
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

// Row-pointer matrix over one owned block, every cell set to fill.
template <class E>
class RowMatrix {
 public:
  RowMatrix(int rows, int cols, const E& fill)
      : cells_(static_cast<size_t>(rows) * static_cast<size_t>(cols), fill), rows_(rows) {
    for (int i = 0; i < rows; i++) rows_[i] = cells_.data() + static_cast<size_t>(i) * cols;
  }
  E** rows() { return rows_.data(); }

 private:
  std::vector<E> cells_;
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
// by byElement (len frames). Eight frames at a time, each summed in the same
// order as frameDistance, so the values are identical.
template <class T>
void frameDistances(const T* a, const T* frames, int len, int dim, int from, int to, T* out) {
  if (dim <= 0) {
    for (int j = from; j <= to; j++) out[j] = 0;
    return;
  }
  const size_t stride = static_cast<size_t>(len);
  int j = from;
  for (; j + 7 <= to; j += 8) {
    T s0 = 0, s1 = 0, s2 = 0, s3 = 0, s4 = 0, s5 = 0, s6 = 0, s7 = 0;
    for (int k = 0; k < dim; k++) {
      const T* b = frames + k * stride + j;
      const T ak = a[k];
      const T d0 = ak - b[0], d1 = ak - b[1], d2 = ak - b[2], d3 = ak - b[3];
      const T d4 = ak - b[4], d5 = ak - b[5], d6 = ak - b[6], d7 = ak - b[7];
      s0 += d0 * d0;
      s1 += d1 * d1;
      s2 += d2 * d2;
      s3 += d3 * d3;
      s4 += d4 * d4;
      s5 += d5 * d5;
      s6 += d6 * d6;
      s7 += d7 * d7;
    }
    // Stored together first, so the compiler can keep the eight sums in
    // vector registers.
    T* sums = out + j;
    sums[0] = s0, sums[1] = s1, sums[2] = s2, sums[3] = s3;
    sums[4] = s4, sums[5] = s5, sums[6] = s6, sums[7] = s7;
    for (int l = 0; l < 8; l++) sums[l] = std::sqrt(sums[l]);
  }
  for (; j <= to; j++) {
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
  for (int t = 0; t < n / 2; t++) {
    std::swap(path[2 * t], path[2 * (n - 1 - t)]);
    std::swap(path[2 * t + 1], path[2 * (n - 1 - t) + 1]);
  }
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

// End search and back-tracking shared by every warping type. No path comes
// from a missing or unreachable end cell.
template <class T>
T dtwFinish(T** table, int len1, int len2, int endCorner, int wantPath, int* path,
            int* pathLen, POSITION** prev) {
  int end = -1;
  const T result = findMinDistInDtwTable(table, len1, len2, endCorner, &end);
  if (wantPath)
    *pathLen = (end >= 0 && !(result >= dpInf))
                   ? backTrackDpTable(table, len1, len2, prev, len1 - 1, end, path)
                   : 0;
  return result;
}

// Type-1 length test: true when no alignment is possible.
inline bool dtwLengthsFail(int len1, int len2, int beginCorner, int endCorner) {
  // A zero denominator gives Inf (fails) or NaN for 0 / 0 (passes).
  const double down = static_cast<double>(len1 - 1) / static_cast<double>(len2 - 1);
  const double across = static_cast<double>(len2 - 1) / static_cast<double>(len1 - 1);
  return down > 2 || (beginCorner == 1 && endCorner == 1 && across > 2);
}

// Type-1 local paths: from (i-1, j-1), (i-2, j-1), (i-1, j-2); ties keep the
// earlier step.
template <class T>
struct Type1Steps {
  void operator()(T** t, int i, int j, T& best, POSITION& from) const {
    best = t[i - 1][j - 1];
    from = POSITION{i - 1, j - 1};
    if (i >= 2 && t[i - 2][j - 1] < best) {
      best = t[i - 2][j - 1];
      from = POSITION{i - 2, j - 1};
    }
    if (j >= 2 && t[i - 1][j - 2] < best) {
      best = t[i - 1][j - 2];
      from = POSITION{i - 1, j - 2};
    }
  }
};

// Type-2 local paths: from (i-1, j-1), (i-1, j), (i, j-1).
template <class T>
struct Type2Steps {
  void operator()(T** t, int i, int j, T& best, POSITION& from) const {
    best = t[i - 1][j - 1];
    from = POSITION{i - 1, j - 1};
    if (t[i - 1][j] < best) {
      best = t[i - 1][j];
      from = POSITION{i - 1, j};
    }
    if (t[i][j - 1] < best) {
      best = t[i][j - 1];
      from = POSITION{i, j - 1};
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
  void operator()(T** t, int i, int j, T& best, POSITION& from) const {
    best = weigh(t[i - 1][j - 1], mW1, aW1);
    from = POSITION{i - 1, j - 1};
    if (i >= 2) {
      const T cand = weigh(t[i - 2][j - 1], mW0, aW0);
      if (best > cand) {
        best = cand;
        from = POSITION{i - 2, j - 1};
      }
    }
    if (j >= 2) {
      const T cand = weigh(t[i - 1][j - 2], mW2, aW2);
      if (best > cand) {
        best = cand;
        from = POSITION{i - 1, j - 2};
      }
    }
  }
};

// Banded warping of types 1 and 2 and the weighted type: the length test,
// the parallelogram band, the first-row rule and the bound test per cell.
template <class T, class Steps>
T dtwBanded(const T* vec1, int len1, const T* vec2, int len2, int dim, int beginCorner,
            int endCorner, T** table, int wantPath, int* path, int* pathLen, POSITION** prev,
            T bound, const Steps& steps) {
  const T inf = static_cast<T>(dpInf);
  // 1. length test
  if (dtwLengthsFail(len1, len2, beginCorner, endCorner)) {
    if (pathLen != nullptr) *pathLen = 0;
    return inf;
  }
  // 2. initialisation
  fillRows(table, len1, len2, inf);
  if (wantPath) fillRows(prev, len1, len2, POSITION{-1, -1});
  std::vector<T> dist(static_cast<size_t>(len2));
  const std::vector<T> frames2 = byElement(vec2, len2, dim);
  // 3. first cell
  table[0][0] = frameDistance(vec1, vec2, dim);
  if (table[0][0] > bound) return inf;
  // 4. free start: plain distances along the first row
  if (beginCorner != 1) {
    const int last = (len2 - 1) - halfUp(len1 - 1);
    frameDistances(vec1, frames2.data(), len2, dim, 1, last, dist.data());
    for (int j = 1; j <= last; j++) {
      table[0][j] = dist[j];
      if (table[0][j] > bound) return inf;
    }
  }
  // 5. band rows
  for (int i = 1; i < len1; i++) {
    int jLow = halfUp(i);
    if (endCorner == 1) jLow = std::max(jLow, (len2 - 1) - 2 * (len1 - 1 - i));
    int jHigh = (len2 - 1) - halfUp(len1 - 1 - i);
    if (beginCorner == 1) jHigh = std::min(jHigh, 2 * i);
    if (jHigh < jLow) continue;
    frameDistances(vec1 + static_cast<size_t>(i) * dim, frames2.data(), len2, dim, jLow, jHigh,
                   dist.data());
    T* row = table[i];
    for (int j = jLow; j <= jHigh; j++) {
      T best;
      POSITION from;
      steps(table, i, j, best, from);
      if (wantPath) prev[i][j] = from;
      row[j] = best + dist[j];
      if (row[j] > bound) return inf;
    }
  }
  // 6 to 8. end search and path
  return dtwFinish(table, len1, len2, endCorner, wantPath, path, pathLen, prev);
}

// Type 1: local paths from (i-1, j-1), (i-2, j-1), (i-1, j-2).
template <class T>
T dtw1totalDist(const T* vec1, int len1, const T* vec2, int len2, int dim, int beginCorner,
                int endCorner, T** table, int wantPath, int* path, int* pathLen,
                POSITION** prev, T bound) {
  return dtwBanded(vec1, len1, vec2, len2, dim, beginCorner, endCorner, table, wantPath, path,
                   pathLen, prev, bound, Type1Steps<T>());
}

// Type 2: local paths from (i-1, j-1), (i-1, j), (i, j-1), in the type-1 band.
template <class T>
T dtw2totalDist(const T* vec1, int len1, const T* vec2, int len2, int dim, int beginCorner,
                int endCorner, T** table, int wantPath, int* path, int* pathLen,
                POSITION** prev, T bound) {
  return dtwBanded(vec1, len1, vec2, len2, dim, beginCorner, endCorner, table, wantPath, path,
                   pathLen, prev, bound, Type2Steps<T>());
}

// Type 1 with step weights mW (multipliers) and aW (addends).
template <class T>
T dtw1weightedTotalDist(const T* vec1, int len1, const T* vec2, int len2, int dim,
                        int beginCorner, int endCorner, T** table, T mW0, T mW1, T mW2, T aW0,
                        T aW1, T aW2, int wantPath, int* path, int* pathLen, POSITION** prev,
                        T bound) {
  const WeightedType1Steps<T> steps{mW0, mW1, mW2, aW0, aW1, aW2};
  return dtwBanded(vec1, len1, vec2, len2, dim, beginCorner, endCorner, table, wantPath, path,
                   pathLen, prev, bound, steps);
}

// Type 3: local paths from (i-1, j) and (i-1, j-1); every cell, no bound.
template <class T>
T dtw3totalDist(const T* vec1, int len1, const T* vec2, int len2, int dim, int beginCorner,
                int endCorner, T** table, int wantPath, int* path, int* pathLen,
                POSITION** prev) {
  const T inf = static_cast<T>(dpInf);
  // 1. corner test
  if (beginCorner == 1 && endCorner == 1 && len1 < len2) {
    if (pathLen != nullptr) *pathLen = 0;
    return inf;
  }
  // 2. initialisation
  fillRows(table, len1, len2, inf);
  if (wantPath) fillRows(prev, len1, len2, POSITION{-1, -1});
  std::vector<T> dist(static_cast<size_t>(len2));
  const std::vector<T> frames2 = byElement(vec2, len2, dim);
  // 3. first cell
  table[0][0] = frameDistance(vec1, vec2, dim);
  // 4. first column
  for (int i = 1; i < len1; i++) {
    table[i][0] = table[i - 1][0] + frameDistance(vec1 + static_cast<size_t>(i) * dim, vec2, dim);
    if (wantPath) prev[i][0] = POSITION{i - 1, 0};
  }
  // 5. free start (beginCorner exactly 0): plain distances along the first row
  if (beginCorner == 0) {
    frameDistances(vec1, frames2.data(), len2, dim, 1, len2 - 1, dist.data());
    for (int j = 1; j < len2; j++) table[0][j] = dist[j];
  }
  // 6. every other cell; ties and NaN go to the diagonal
  for (int i = 1; i < len1; i++) {
    frameDistances(vec1 + static_cast<size_t>(i) * dim, frames2.data(), len2, dim, 1, len2 - 1,
                   dist.data());
    for (int j = 1; j < len2; j++) {
      const T up = table[i - 1][j], diag = table[i - 1][j - 1];
      POSITION from;
      if (up < diag) {
        table[i][j] = up + dist[j];
        from = POSITION{i - 1, j};
      } else {
        table[i][j] = diag + dist[j];
        from = POSITION{i - 1, j - 1};
      }
      if (wantPath) prev[i][j] = from;
    }
  }
  // 7. end search and path
  return dtwFinish(table, len1, len2, endCorner, wantPath, path, pathLen, prev);
}

// Type 1 over every cell of the table, no band and no bound.
template <class T>
T dtw1totalDistFillAll(const T* vec1, int len1, const T* vec2, int len2, int dim,
                       int beginCorner, int endCorner, T** table, int wantPath, int* path,
                       int* pathLen, POSITION** prev) {
  const T inf = static_cast<T>(dpInf);
  // 1. length test
  if (dtwLengthsFail(len1, len2, beginCorner, endCorner)) {
    if (pathLen != nullptr) *pathLen = 0;
    return inf;
  }
  // 2. initialisation
  fillRows(table, len1, len2, inf);
  if (wantPath) fillRows(prev, len1, len2, POSITION{-1, -1});
  std::vector<T> dist(static_cast<size_t>(len2));
  const std::vector<T> frames2 = byElement(vec2, len2, dim);
  // 3. first cell
  table[0][0] = frameDistance(vec1, vec2, dim);
  // 4. free start: the whole first row
  if (beginCorner != 1) {
    frameDistances(vec1, frames2.data(), len2, dim, 1, len2 - 1, dist.data());
    for (int j = 1; j < len2; j++) table[0][j] = dist[j];
  }
  // 5. every other cell
  const Type1Steps<T> steps;
  for (int i = 1; i < len1; i++) {
    frameDistances(vec1 + static_cast<size_t>(i) * dim, frames2.data(), len2, dim, 1, len2 - 1,
                   dist.data());
    for (int j = 1; j < len2; j++) {
      T best;
      POSITION from;
      steps(table, i, j, best, from);
      if (wantPath) prev[i][j] = from;
      table[i][j] = best + dist[j];
    }
  }
  // 6. end search and path
  return dtwFinish(table, len1, len2, endCorner, wantPath, path, pathLen, prev);
}

#endif
