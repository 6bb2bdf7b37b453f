// logProb = bellDensityLnGate(data, gPrm): log Gaussian density of each data column,
// with gPrm.sigma one shared variance or one variance per dimension.
#include <algorithm>

#include "gaussianArgs.h"
#include "modelkit.h"
#include "utility.h"

namespace {

enum { IN_DATA, IN_PRM, IN_COUNT };
enum { OUT_LOGPROB };

const char* const kUsage =
    "%s requires 2 input arguments.\n"
    "Usage: logProb = %s(data, gPrm)"
    "\n\t(Note that gPrm.sigma must be a scalar or vector! Full covariance is not supported yet.)";

void body(gate::Args& args) {
  // Check the arguments.
  if (args.nrhs < IN_COUNT) gate::failUsage(kUsage);
  const GaussianArgs g = gaussianArgs(args, IN_DATA, IN_PRM);

  // Do the job: show the parameters (before sigma's size is judged), then the
  // densities straight into the output.
  vecPrint(g.mu, g.dim);
  vecPrint(g.sigma, static_cast<int>(std::min<uint64_t>(g.sigmaCount, g.dim)));
  checkSigma(g);
  double* logProb = gate::outLongMatrix(args, OUT_LOGPROB, 1, g.dataNum);
  for (int j = 0; j < g.dataNum; j++) {
    const double* x = g.data + static_cast<size_t>(g.dim) * j;
    logProb[j] = g.shared ? gaussian01Log(x, g.dim, g.mu, g.sigma, 0.0)
                         : gaussian02Log(x, g.dim, g.mu, g.sigma, 0.0);
  }
}

}  // namespace

GATE_MODULE(body)
