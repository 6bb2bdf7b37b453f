// m = middleValueGate(v): median of a vector; NaN when it holds a NaN.
#include <vector>

#include "gateKit.h"
#include "utility.h"

namespace {

enum { IN_V, IN_COUNT };
enum { OUT_MEDIAN };

void body(gate::Args& args) {
  if (args.nrhs != IN_COUNT) gate::fail(gate::moduleName() + " requires one input arguments.");
  const mxArray* v = args.in(IN_V);
  if (mxGetM(v) != 1 && mxGetN(v) != 1) gate::fail("Input should be a vector, not a matrix!");
  size_t n = 0;
  const double* data = gate::vector(v, "the input", n);
  gate::checkedProduct(n, 1, "the input");

  const double median = vecMedianOrNaNLong(data, static_cast<int>(n));

  gate::outScalar(args, OUT_MEDIAN, median);
}

}  // namespace

GATE_MODULE(body)
