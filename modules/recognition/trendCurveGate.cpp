// coef = trendCurveGate(x, y, order): least-squares polynomial fit by
// recursive updates, highest power first. The estimate persists: a later
// fit continues from the points of the earlier ones until the module is
// cleared.
#include <algorithm>
#include <cmath>
#include <string>

#include "regressionGate.h"

namespace {

enum { IN_X, IN_Y, IN_ORDER, IN_COUNT };
enum { OUT_COEF, OUT_COUNT };

const char* const usageText = "Usage:\n\tcoef=%s(x, y, order)";

void body(gate::Args& args) {
  if (args.nrhs != IN_COUNT || args.nlhs > OUT_COUNT) gate::failUsage(usageText);
  int n = 0, yCount = 0;
  const double* x = regress::finiteValues(args, IN_X, "x", n);
  const double* y = regress::finiteValues(args, IN_Y, "y", yCount);
  if (yCount < n)
    gate::fail("y must hold at least as many values as x (" + std::to_string(n) + ").");
  const int order = gate::intScalar(args.in(IN_ORDER), "order", 0, regress::maxOrder);
  double largest = 0;
  for (int i = 0; i < n; i++) largest = std::max(largest, std::fabs(x[i]));
  if (!std::isfinite(std::pow(largest, order)))
    gate::fail("x^order exceeds the double range for the largest |x|.");
  gate::checkedProduct(n, order + 1, "The Vandermonde matrix of x", regress::maxVandermondeCells);
  regress::claimState(order + 1, 1);

  double* coef = gate::outMatrix(args, OUT_COEF, 1, order + 1);
  polyfit(x, n, y, order, coef);
}

}  // namespace

GATE_MODULE(body)
