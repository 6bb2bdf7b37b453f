// output = sortedSlotLookup(input, boundary): for each value, 1 + the number
// of ascending boundaries at or below it; the output has the input's shape.
#include "gateKit.h"
#include "utility.h"

namespace {

enum { IN_INPUT, IN_BOUNDARY, IN_COUNT };
enum { OUT_OUTPUT };

void body(gate::Args& args) {
  if (args.nrhs != IN_COUNT) gate::failUsage("Usage: output = %s(input, boundary)\n");
  const mxArray* input = args.in(IN_INPUT);
  size_t n = 0, boundaryLength = 0;
  const double* x = gate::array(input, "the input", n, 0);
  const double* boundary = gate::array(args.in(IN_BOUNDARY), "the boundary", boundaryLength, 0);
  gate::checkedProduct(boundaryLength, 1, "the boundary");

  double* out = gate::outLongSized(args, OUT_OUTPUT, input);
  const int last = static_cast<int>(boundaryLength) - 1;
  for (size_t i = 0; i < n; i++) out[i] = sortedSlotLookupSub(x[i], boundary, 0, last) + 1;
}

}  // namespace

GATE_MODULE(body)
