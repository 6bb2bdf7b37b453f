// Gateway side of the alignment modules: the checks and optional inputs
// they share, their work tables, the path and table outputs, and the job of
// the warping modules (warp), which differ only in the routine they run.
#ifndef VOXKIT_ALIGNGATE_H
#define VOXKIT_ALIGNGATE_H

#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

#include "dpAlign.h"
#include "gateKit.h"

namespace align {

// Most cells of one table: a call's work tables stay within a few gigabytes.
const uint64_t maxCells = 1ULL << 28;

// Two feature sequences, one frame per column.
struct Sequences {
  const double* vec1;
  const double* vec2;
  int dim;
  int len1;
  int len2;
};

// vec1 and vec2: real double matrices with the same row count and at least
// one column each (no rows is allowed: every distance is then 0).
inline Sequences sequences(const gate::Args& args, int slot1, int slot2) {
  const mxArray* a = args.in(slot1);
  const mxArray* b = args.in(slot2);
  Sequences s;
  s.vec1 = gate::doubles(a, "vec1");
  s.vec2 = gate::doubles(b, "vec2");
  if (mxGetM(a) != mxGetM(b)) gate::fail("Feature dimensions of input vectors mismatch!");
  if (mxGetN(a) == 0 || mxGetN(b) == 0) gate::fail("One or two of the input vectors is empty!");
  if (mxGetM(a) > static_cast<size_t>(INT_MAX)) gate::fail("vec1 has too many rows.");
  gate::checkedProduct(mxGetN(a), mxGetN(b), "The table of len1 x len2 cells", maxCells);
  s.dim = static_cast<int>(mxGetM(a));
  s.len1 = static_cast<int>(mxGetN(a));
  s.len2 = static_cast<int>(mxGetN(b));
  return s;
}

// An optional corner flag: its first element truncated to an int; absent
// or [] gives the default.
inline int corner(const gate::Args& args, int slot, const char* what, int byDefault) {
  if (!args.given(slot)) return byDefault;
  return gate::intScalar(args.in(slot), what, INT_MIN, INT_MAX);
}

// An optional bound: its first element; absent or [] gives dpInf.
inline double bound(const gate::Args& args, int slot, const char* what) {
  if (!args.given(slot)) return dpInf;
  return gate::scalar(args.in(slot), what);
}

// A table entry as the caller sees it: dpInf or more is Inf (inf).
inline double tableEntry(double v, double inf) { return v >= dpInf ? inf : v; }

// Table output, path and path length of one warping call. The table output
// is made first and filled as the routine finishes each row (entries of
// dpInf or more become Inf); the routine then keeps only rolling rows.
// Without a path output there are no predecessors.
struct DtwWork {
  DtwWork(const gate::Args& args, const Sequences& s, int pathSlot, int tableSlot)
      : wantPath(args.wants(pathSlot) ? 1 : 0),
        prev(wantPath ? s.len1 : 0, wantPath ? s.len2 : 0),
        path(wantPath ? 2 * (static_cast<size_t>(s.len1) + s.len2) : 1),
        len1_(s.len1),
        len2_(s.len2),
        out_(gate::outLongMatrix(args, tableSlot, static_cast<size_t>(s.len1),
                             static_cast<size_t>(s.len2))) {
    if (out_ != nullptr) block_.resize(blockRows * static_cast<size_t>(len2_));
  }
  // What the routine writes its table to.
  DtwTable<double> table() {
    if (out_ == nullptr) return nullptr;
    return DtwTable<double>([this](int i, const double* row) { takeRow(i, row); });
  }
  int wantPath;
  RowMatrix<uint8_t> prev;
  std::vector<int> path;
  int pathLen = 0;

 private:
  // Rows gather in blocks, copied out column by column: the output is
  // stored by columns.
  static const int blockRows = 16;
  void takeRow(int i, const double* row) {
    std::copy(row, row + len2_, block_.data() + static_cast<size_t>(i % blockRows) * len2_);
    if (i % blockRows != blockRows - 1 && i != len1_ - 1) return;
    const int first = i - i % blockRows;
    const double inf = mxGetInf();
    for (int j = 0; j < len2_; j++) {
      double* column = out_ + static_cast<size_t>(j) * len1_;
      for (int r = first; r <= i; r++)
        column[r] = tableEntry(block_[static_cast<size_t>(r - first) * len2_ + j], inf);
    }
  }
  int len1_, len2_;
  double* out_;
  std::vector<double> block_;
};

// The inputs every warping module reads: the two sequences and the corner
// flags.
struct Warp {
  Sequences seq;
  int beginCorner;
  int endCorner;
};

// vec1, vec2, beginCorner (default 1) and endCorner (default endByDefault)
// from their slots, in that order.
inline Warp warpInputs(const gate::Args& args, int vec1Slot, int vec2Slot, int beginSlot,
                       int endSlot, int endByDefault = 1) {
  Warp w;
  w.seq = sequences(args, vec1Slot, vec2Slot);
  w.beginCorner = corner(args, beginSlot, "beginCorner", 1);
  w.endCorner = corner(args, endSlot, "endCorner", endByDefault);
  return w;
}

// 2 x n path output, 1-based.
inline void returnPath(const gate::Args& args, int slot, const std::vector<int>& path, int n) {
  double* out = gate::outMatrix(args, slot, 2, static_cast<size_t>(n));
  if (out == nullptr) return;
  for (size_t k = 0; k < 2 * static_cast<size_t>(n); k++) out[k] = path[k] + 1.0;
}

// rows x cols table output; entries of dpInf or more become Inf. Copied in
// tiles, as the table is stored by rows and the output by columns.
inline void returnTable(const gate::Args& args, int slot, double** table, int rows, int cols) {
  double* out = gate::outLongMatrix(args, slot, static_cast<size_t>(rows), static_cast<size_t>(cols));
  if (out == nullptr) return;
  const double inf = mxGetInf();
  const int tile = 32;
  for (int i0 = 0; i0 < rows; i0 += tile)
    for (int j0 = 0; j0 < cols; j0 += tile) {
      const int i1 = std::min(rows, i0 + tile), j1 = std::min(cols, j0 + tile);
      for (int j = j0; j < j1; j++)
        for (int i = i0; i < i1; i++)
          out[i + static_cast<size_t>(j) * rows] = tableEntry(table[i][j], inf);
    }
}

// The job and results of a warping module: routine(work) fills the work
// tables of the call and gives the total distance; minDistance, dtwPath and
// dtwTable go to their slots.
template <class Routine>
void warpAndReturn(const gate::Args& args, const Sequences& seq, int distanceSlot, int pathSlot,
                   int tableSlot, Routine routine) {
  DtwWork work(args, seq, pathSlot, tableSlot);
  const double minDistance = routine(work);

  gate::outScalar(args, distanceSlot, minDistance);
  returnPath(args, pathSlot, work.path, work.pathLen);
}

// The warping routines of dpAlign.h over doubles: with a bound (types 1 and
// 2) and without one (type 3, type 1 over the whole table).
using BoundedDtw = double (*)(const double*, int, const double*, int, int, int, int,
                              DtwTableArg<double>, int, int*, int*, uint8_t**, double);
using UnboundedDtw = double (*)(const double*, int, const double*, int, int, int, int,
                                DtwTableArg<double>, int, int*, int*, uint8_t**);

// warpAndReturn with one of those routines.
inline void warp(const gate::Args& args, const Warp& in, BoundedDtw dtw, double bound,
                 int distanceSlot, int pathSlot, int tableSlot) {
  const Sequences& s = in.seq;
  warpAndReturn(args, s, distanceSlot, pathSlot, tableSlot, [&](DtwWork& w) {
    return dtw(s.vec1, s.len1, s.vec2, s.len2, s.dim, in.beginCorner, in.endCorner, w.table(),
               w.wantPath, w.path.data(), &w.pathLen, w.prev.rows(), bound);
  });
}

inline void warp(const gate::Args& args, const Warp& in, UnboundedDtw dtw, int distanceSlot,
                 int pathSlot, int tableSlot) {
  const Sequences& s = in.seq;
  warpAndReturn(args, s, distanceSlot, pathSlot, tableSlot, [&](DtwWork& w) {
    return dtw(s.vec1, s.len1, s.vec2, s.len2, s.dim, in.beginCorner, in.endCorner, w.table(),
               w.wantPath, w.path.data(), &w.pathLen, w.prev.rows());
  });
}

}  // namespace align

#endif
