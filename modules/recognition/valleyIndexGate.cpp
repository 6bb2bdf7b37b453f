// index = valleyIndexGate(v): 1-based positions of the local minima of a
// vector; a row for a row input, else a column.
#include <vector>

#include "gateKit.h"
#include "utility.h"

namespace {

enum { IN_V, IN_COUNT };
enum { OUT_INDEX };

void body(gate::Args& args) {
  if (args.nrhs != IN_COUNT) gate::fail(gate::moduleName() + " requires one input arguments.");
  const mxArray* v = args.in(IN_V);
  if (mxGetM(v) != 1 && mxGetN(v) != 1) gate::fail("Input should be a vector, not a matrix!");
  size_t n = 0;
  const double* data = gate::vector(v, "the input", n, 0);
  gate::checkedProduct(n, 1, "the input");

  // Counted first, then found again straight into the output.
  const int count = vecLocalMin(data, static_cast<int>(n), static_cast<double*>(nullptr));
  const bool row = mxGetM(v) == 1;
  double* out = gate::outLongMatrix(args, OUT_INDEX, row ? 1 : count, row ? count : 1);
  vecLocalMin(data, static_cast<int>(n), out);
  for (int i = 0; i < count; i++) out[i] += 1;
}

}  // namespace

GATE_MODULE(body)
