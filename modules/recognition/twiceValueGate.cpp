// y = twiceValueGate(x): every element doubled, real and imaginary parts;
// the result is always complex.
#include "gateKit.h"

namespace {

enum { IN_X, IN_COUNT };
enum { OUT_Y };

void timestwo(double* y, const double* x, size_t n) {
  for (size_t i = 0; i < n; i++) y[i] = 2.0 * x[i];
}

void body(gate::Args& args) {
  if (args.nrhs != IN_COUNT) gate::fail("One input required.");
  if (args.nlhs > 1) gate::fail("Too many output arguments");
  const mxArray* x = args.in(IN_X);
  if (!mxIsDouble(x) || mxIsSparse(x)) gate::fail("Input must be a double.");

  const size_t count = mxGetNumberOfElements(x);

  double *re, *im;
  gate::outComplexSized(args, OUT_Y, x, re, im);
  timestwo(re, mxGetPr(x), count);
  if (mxIsComplex(x)) timestwo(im, mxGetPi(x), count);
}

}  // namespace

GATE_MODULE(body)
