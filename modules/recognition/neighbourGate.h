// Gateway side of the neighbour and distance modules: the data matrices
// (one vector per column), the method and the distance tables.
#ifndef VOXKIT_NEIGHBOURGATE_H
#define VOXKIT_NEIGHBOURGATE_H

#include <cmath>
#include <cstdint>

#include "gateKit.h"
#include "neighbours.h"

namespace neighbour {

// Most cells of one returned table: 1 GB of doubles.
const uint64_t maxCells = 1ULL << 27;

// dim x num vectors.
struct Columns {
  const double* data;
  int dim;
  int num;
};

enum Which { MAT1, MAT2 };

// The matrix mat1 or mat2: real, full, double, two dimensions.
inline Columns columns(const mxArray* a, Which which) {
  const bool first = which == MAT1;
  if (!gate::isRealDouble(a) || mxGetNumberOfDimensions(a) > 2)
    gate::fail(first ? "Input MAT1 must be a double real matrix."
                     : "Input MAT2 must be a double real matrix.");
  Columns c;
  c.data = gate::matrix(a, first ? "mat1" : "mat2", c.dim, c.num);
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

// The distMat output, refused when absurd: the columns of m1 against those
// of m2, or against themselves (each pair once) when self.
inline void returnDistances(const gate::Args& args, int slot, const Columns& m1,
                            const Columns& m2, bool self, PairDistance kind) {
  gate::checkedProduct(m1.num, m2.num, "The distance matrix", maxCells);
  double* dist = gate::outLongMatrix(args, slot, m1.num, m2.num);
  if (self)
    selfPairDistances(m1.data, m1.num, m1.dim, kind, dist);
  else
    pairDistances(m1.data, m1.num, m2.data, m2.num, m1.dim, kind, dist);
}

}  // namespace neighbour

#endif
