// descriptor = gradientHistogramGate(image, params): histogram-of-oriented-
// gradients descriptor of a grey (rows x cols) or colour (rows x cols x 3)
// image as one column; params = [bins cellSize blockSize signedFlag clip],
// [9 8 2 0 0.2] when absent or []. Further inputs are ignored.
#include <algorithm>
#include <climits>
#include <cmath>

#include "gateKit.h"
#include "hog.h"

namespace {

enum { IN_IMAGE, IN_PARAMS };
enum { OUT_DESCRIPTOR };

void body(gate::Args& args) {
  if (args.nlhs > 1) gate::fail("Too many output arguments");
  if (args.nrhs == 0) gate::fail("No Image -> No HoG");
  const mxArray* image = args.in(IN_IMAGE);
  if (mxGetClassID(image) != mxDOUBLE_CLASS) gate::fail("Matrix is not of type double");
  if (!gate::isRealDouble(image)) gate::fail("Image must be real and full");
  // This is the number of dimensions, at least 2 in MATLAB, so size[2] is read only when it is 3.
  const mwSize planes = mxGetNumberOfDimensions(image);
  const mwSize* size = mxGetDimensions(image);
  if (planes > 3 || (planes == 3 && size[2] != 3))
    gate::fail("Image must be rows x cols (grey) or rows x cols x 3 (colour)");
  // The border differences in HoG read the second row and column, which a thinner image lacks.
  if (size[0] < 2 || size[1] < 2) gate::fail("Image must have at least 2 rows and 2 columns");
  if (size[0] > INT_MAX || size[1] > INT_MAX) gate::fail("Image is too large");
  const int dims[2] = {static_cast<int>(size[0]), static_cast<int>(size[1])};
  const unsigned grayscale = planes == 3 ? 0 : 1;
  const double* params = hogDefaults;
  if (args.given(IN_PARAMS)) {
    size_t n = 0;
    params = gate::array(args.in(IN_PARAMS), "params", n, HOG_PARAM_COUNT);
    // The negated comparisons refuse NaN too, and a count of at least 1 stays at least 1 once
    // hogLayout truncates it.
    if (!(params[HOG_BINS] >= 1)) gate::fail("Number of orientation bins must be positive");
    if (!(params[HOG_CELL] > 0)) gate::fail("Cell size must be positive");
    if (!(params[HOG_BLOCK] > 0)) gate::fail("Block size must be positive");
    // Infinity passes the comparisons above, and the signed flag and clip are checked only here.
    if (!std::all_of(params, params + HOG_PARAM_COUNT, [](double p) { return std::isfinite(p); }))
      gate::fail("HoG parameters must be finite");
  }
  // With the defaults, a 64 x 64 image has ceil(64 / 8 - 0.5) = 8 cells and 8 + 1 - 2 = 7 block
  // positions each way, so the descriptor holds 7 * 7 * 9 * 2 * 2 = 1764 values.
  const HogLayout layout = hogLayout(params, dims[0], dims[1]);
  if (!layout.fits) gate::fail("The HoG histogram or descriptor would be too large");

  // The length is a double, cast only after fits has bounded it.
  double* out = gate::outLongMatrix(args, OUT_DESCRIPTOR, static_cast<size_t>(layout.outLength), 1);
  HoG(mxGetPr(image), params, dims, out, grayscale);
}

}  // namespace

GATE_MODULE(body)
