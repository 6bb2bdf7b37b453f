// y = highBoostGate(x): pre-emphasis y[i] = x[i] - 0.95 x[i-1] over all
// elements of x in column order as one signal; the shape of x.
#include "audioArgs.h"

namespace {

enum { IN_X, IN_COUNT };
enum { OUT_Y };

void body(gate::Args& args) {
  if (args.nrhs != IN_COUNT) gate::failUsage("%s requires one input arguments.");
  int rows = 0, cols = 0;
  const double* x = gate::matrix(args.in(IN_X), "x", rows, cols);
  const size_t n = gate::checkedProduct(rows, cols, "x");

  double* y = gate::outLongMatrix(args, OUT_Y, rows, cols);
  const double b[] = {1, -0.95}, a[] = {1};
  filterInto(b, 2, a, 1, x, y, static_cast<int>(n));
}

}  // namespace

GATE_MODULE(body)
