// y = highBoostGate(x): pre-emphasis y[i] = x[i] - 0.95 x[i-1] over all
// elements of x in column order as one signal; the shape of x.
#include "audioArgs.h"

namespace {

enum { IN_X, IN_COUNT };
enum { OUT_Y };

void body(gate::Args& args) {
  if (args.nrhs != IN_COUNT) gate::failUsage("%s requires one input arguments.");
  const mxArray* in = args.in(IN_X);
  size_t n = 0;
  const double* x = gate::array(in, "x", n, 0);
  gate::checkedProduct(n, 1, "x");

  double* y = gate::outLongSized(args, OUT_Y, in);
  const double b[] = {1, -0.95}, a[] = {1};
  filterInto(b, 2, a, 1, x, y, static_cast<int>(n));
}

}  // namespace

GATE_MODULE(body)
