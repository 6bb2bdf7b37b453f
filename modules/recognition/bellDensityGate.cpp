// prob = bellDensityGate(data, gPrm): Gaussian density of each data column,
// with gPrm.sigma one shared variance or one variance per dimension.
#include "gaussianArgs.h"
#include "modelkit.h"

namespace {

enum { IN_DATA, IN_PRM, IN_COUNT };
enum { OUT_PROB };

const char* const kUsage =
    "%s requires 2 input arguments.\n"
    "Usage: prob = %s(data, gPrm)"
    "\n\t(Note that gPrm.sigma must be a scalar or vector! Full covariance is not supported yet.)";

void body(gate::Args& args) {
  // Check the arguments.
  if (args.nrhs < IN_COUNT) gate::failUsage(kUsage);
  const GaussianArgs g = gaussianArgs(args, IN_DATA, IN_PRM);
  checkSigma(g);

  // Do the job, straight into the output.
  double* prob = gate::outLongMatrix(args, OUT_PROB, 1, g.dataNum);
  for (int j = 0; j < g.dataNum; j++) {
    const double* x = g.data + static_cast<size_t>(g.dim) * j;
    prob[j] = g.shared ? gaussian01(x, g.dim, g.mu, g.sigma) : gaussian02(x, g.dim, g.mu, g.sigma);
  }
}

}  // namespace

GATE_MODULE(body)
