// out = centreSignalGate(x): x less the mean of each of its columns (a row
// vector is a set of one-value columns and becomes all zeros). Inputs after
// the first are ignored.
#include "gateKit.h"

namespace {

enum { IN_X };
enum { OUT_OUT };

void body(gate::Args& args) {
  if (args.nrhs < 1) gate::failUsage("%s requires one input arguments.");
  const mxArray* x = args.in(IN_X);
  const double* data = gate::doubles(x, "x");
  const size_t rows = mxGetM(x), cols = mxGetN(x);

  double* out = gate::outLongMatrix(args, OUT_OUT, rows, cols);
  for (size_t j = 0; j < cols && rows > 0; j++) {
    const double* column = data + j * rows;
    double sum = 0.0;
    for (size_t i = 0; i < rows; i++) sum += column[i];
    const double mean = sum / static_cast<double>(rows);
    double* centred = out + j * rows;
    for (size_t i = 0; i < rows; i++) centred[i] = column[i] - mean;
  }
}

}  // namespace

GATE_MODULE(body)
