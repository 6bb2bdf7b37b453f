// out = centreSignalGate(x): x less the mean of each of its columns (a row
// vector is a set of one-value columns and becomes all zeros). Inputs after
// the first are ignored.
#include <vector>

#include "gateKit.h"

namespace {

enum { IN_X };
enum { OUT_OUT };

// The sum of a column in order, divided by its length.
double columnMean(const double* column, size_t rows) {
  double sum = 0.0;
  for (size_t i = 0; i < rows; i++) sum += column[i];
  return sum / static_cast<double>(rows);
}

void body(gate::Args& args) {
  if (args.nrhs < 1) gate::failUsage("%s requires one input arguments.");
  const mxArray* x = args.in(IN_X);
  const double* data = gate::doubles(x, "x");
  // The columns are the vectors along the first dimension, also of an N-D x.
  const size_t rows = mxGetM(x), cols = mxGetN(x);
  const mwSize ndims = mxGetNumberOfDimensions(x);
  const mwSize* dims = mxGetDimensions(x);

  if (rows > 1 && rows * cols >= gate::longMatrixCells) {
    // A long array: the host's x - means writes the output in one pass,
    // where an output made here would first be filled with zeros. means has
    // x's dimensions with one row.
    std::vector<mwSize> meanDims(dims, dims + ndims);
    meanDims[0] = 1;
    mxArray* means = mxCreateNumericArray(ndims, meanDims.data(), mxDOUBLE_CLASS, mxREAL);
    double* mean = mxGetPr(means);
    for (size_t j = 0; j < cols; j++) mean[j] = columnMean(data + j * rows, rows);
    mxArray* out = gate::callBuiltin("minus", {x, means});
    mxDestroyArray(means);
    if (out != nullptr && gate::isRealSized(out, x)) {
      args.setOut(OUT_OUT, out);
      return;
    }
    if (out != nullptr) mxDestroyArray(out);
  }
  double* out = gate::outLongSized(args, OUT_OUT, x);
  for (size_t j = 0; j < cols && rows > 0; j++) {
    const double* column = data + j * rows;
    const double mean = columnMean(column, rows);
    double* centred = out + j * rows;
    for (size_t i = 0; i < rows; i++) centred[i] = column[i] - mean;
  }
}

}  // namespace

GATE_MODULE(body)
