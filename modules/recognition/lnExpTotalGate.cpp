// y = lnExpTotalGate(x): ln(sum(exp(x(:)))) over all elements, computed
// without overflow; -Inf for an empty x. A second input is accepted and unused.
#include <climits>

#include "gateKit.h"
#include "modelkit.h"

namespace {

enum { IN_X, IN_IGNORED, IN_COUNT };
enum { OUT_Y };

void body(gate::Args& args) {
  // Check the arguments.
  if (args.nrhs < 1 || args.nrhs > IN_COUNT)
    gate::fail("VECDIST requires one or two input arguments.");
  if (args.nlhs > 1) gate::fail("VECDIST requires one output argument.");
  size_t n = 0;
  const double* x = gate::array(args.in(IN_X), "x", n, 0);
  if (n > INT_MAX) gate::fail("x has too many elements.");

  // Do the job and return the result.
  gate::outScalar(args, OUT_Y, mixLogSum(x, static_cast<int>(n)));
}

}  // namespace

GATE_MODULE(body)
