// output = middleSmoothGate(input, order): running median over all elements
// in column-major order (NaN where the window holds a NaN); the output has
// the input's dimensions.
#include <algorithm>

#include "gateKit.h"
#include "utility.h"

namespace {

enum { IN_INPUT, IN_ORDER, IN_COUNT };
enum { OUT_OUTPUT };

void body(gate::Args& args) {
  if (args.nrhs != IN_COUNT) gate::failUsage("Usage: output = %s(input, order)\n");
  const mxArray* input = args.in(IN_INPUT);
  size_t n = 0;
  const double* data = gate::array(input, "the input", n, 0);
  gate::checkedProduct(n, 1, "the input");
  const int order = gate::intScalar(args.in(IN_ORDER), "order", 1, 2147483647);

  double* out = gate::outLongSized(args, OUT_OUTPUT, input);
  std::copy(data, data + n, out);
  // A window longer than the input changes nothing.
  if (static_cast<size_t>(order) <= n) medianFilterOrNaN(out, static_cast<int>(n), order);
}

}  // namespace

GATE_MODULE(body)
