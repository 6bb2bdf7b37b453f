// [x, count] = normBallGate(b, tau) or normBallGate(b, d, tau): b projected
// onto the non-negative vectors whose sum (weighted by d) is at most tau, and
// the number of values taken largest first (from a heap, as the count was
// first defined); b comes back unchanged when its sum is already within tau.
#include <algorithm>

#include "gateKit.h"
#include "oneProjector.h"

namespace {

enum { IN_B, IN_D };
enum { OUT_X, OUT_COUNT, OUT_SLOTS };

void body(gate::Args& args) {
  if (args.nrhs == 0) {
    if (args.nlhs >= 1) gate::fail("No output arguments expected.");
    return;
  }
  if (args.nrhs != 2 && args.nrhs != 3) gate::fail("Two or three input arguments required.");
  if (args.nlhs > OUT_SLOTS) gate::fail("Too many output arguments.");
  const mxArray* b = args.in(IN_B);
  const mxArray* d = args.nrhs == 3 && !mxIsEmpty(args.in(IN_D)) ? args.in(IN_D) : nullptr;
  const mxArray* tau = args.in(args.nrhs - 1);
  if (mxIsEmpty(b)) {
    args.setOut(OUT_X, mxCreateDoubleMatrix(0, 0, mxREAL));
    mexWarnMsgTxt("Returning empty projection.");
    return;
  }
  if (!gate::isRealVector(b)) gate::fail("Parameter 'b' has to be a double vector.");
  if (gate::count(b) > static_cast<uint64_t>(maxProjectLength))
    gate::fail("Parameter 'b' is too long.");
  const int n = static_cast<int>(gate::count(b));
  gate::requireFinite(mxGetPr(b), n, "Parameter 'b'");
  if (d != nullptr) {
    if (!gate::isRealVector(d)) gate::fail("Parameter 'd' has to be a double vector.");
    if (gate::count(d) != gate::count(b))
      gate::fail("Parameters 'b' and 'd' have to be of equal length.");
    if (!std::all_of(mxGetPr(d), mxGetPr(d) + n, [](double w) { return w > 0; }))
      gate::fail("Parameter 'd' has to be positive.");
    gate::requireFinite(mxGetPr(d), n, "Parameter 'd'");
  }
  if (!gate::isRealDouble(tau) || gate::count(tau) != 1 || !(mxGetPr(tau)[0] >= 0))
    gate::fail("Parameter 'tau' has to be a non-negative scalar.");

  double* x = gate::outLongSized(args, OUT_X, b);
  const int count = d == nullptr ? projectI(x, mxGetPr(b), mxGetPr(tau)[0], n)
                                 : projectD(x, mxGetPr(b), mxGetPr(d), mxGetPr(tau)[0], n);

  gate::outScalar(args, OUT_COUNT, count);
}

}  // namespace

GATE_MODULE(body)
