// out = centreSignalGate(x): x less the mean of each of its columns (a row
// vector is a set of one-value columns and becomes all zeros). Inputs after
// the first are ignored.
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
  const size_t rows = mxGetM(x), cols = mxGetN(x);

  if (rows > 1 && mxGetNumberOfDimensions(x) == 2 && rows * cols >= gate::longMatrixCells) {
    // A long matrix: the host's x - means writes the output in one pass,
    // where an output made here would first be filled with zeros.
    mxArray* means = mxCreateDoubleMatrix(1, cols, mxREAL);
    double* mean = mxGetPr(means);
    for (size_t j = 0; j < cols; j++) mean[j] = columnMean(data + j * rows, rows);
    mxArray* out = gate::callBuiltin("minus", {x, means});
    mxDestroyArray(means);
    if (out != nullptr && gate::isRealMatrix(out, rows, cols)) {
      args.setOut(OUT_OUT, out);
      return;
    }
    if (out != nullptr) mxDestroyArray(out);
  }
  double* out = gate::outLongMatrix(args, OUT_OUT, rows, cols);
  for (size_t j = 0; j < cols && rows > 0; j++) {
    const double* column = data + j * rows;
    const double mean = columnMean(column, rows);
    double* centred = out + j * rows;
    for (size_t i = 0; i < rows; i++) centred[i] = column[i] - mean;
  }
}

}  // namespace

GATE_MODULE(body)
