// Gateway side of the neighbour and distance modules: the data matrices
// (one vector per column), the method and the distance tables.
#ifndef VOXKIT_NEIGHBOURGATE_H
#define VOXKIT_NEIGHBOURGATE_H

#include <cmath>
#include <cstdint>

#include "gateKit.h"
#include "neighbours.h"

namespace near {

// Most cells of one returned table: 1 GB of doubles.
const uint64_t maxCells = 1ULL << 27;

const char* const mat1Refusal = "Input MAT1 must be a double real matrix.";
const char* const mat2Refusal = "Input MAT2 must be a double real matrix.";

// dim x num vectors.
struct Columns {
  const double* data;
  int dim;
  int num;
};

// A real full double matrix; refusal is the whole text raised otherwise.
inline Columns columns(const mxArray* a, const char* refusal) {
  if (!gate::isRealDouble(a)) gate::fail(refusal);
  Columns c;
  c.data = gate::matrix(a, refusal, c.dim, c.num);
  return c;
}

inline void sameRows(const Columns& a, const Columns& b) {
  if (a.dim != b.dim) gate::fail("Matrix sizes mismatch!");
}

// A method truncated to a whole number: 1 (L1) or 2 (L2).
inline int method(double value) {
  if (value != 1 && value != 2) gate::fail("This function only supports L1 and L2 norm!");
  return static_cast<int>(value);
}

// The given method input truncated toward zero (any number; judged later
// by method).
inline double methodInput(const mxArray* a) {
  return std::trunc(gate::scalar(a, "method"));
}

// rows x cols zero-filled table in the slot, refused when absurd.
inline double* table(const gate::Args& args, int slot, int rows, int cols) {
  gate::checkedProduct(rows, cols, "The distance matrix", maxCells);
  return gate::outMatrix(args, slot, rows, cols);
}

}  // namespace near

#endif
