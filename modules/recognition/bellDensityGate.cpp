// prob = bellDensityGate(data, gPrm): Gaussian density of each data column,
// with gPrm.sigma one shared variance or one variance per dimension.
#include <climits>
#include <cstdint>
#include <string>

#include "gateKit.h"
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
  const mxArray* dataArg = args.in(IN_DATA);
  const double* data = gate::doubles(dataArg, "data");
  const uint64_t dim = mxGetM(dataArg), dataNum = mxGetN(dataArg);
  if (dim > INT_MAX || dataNum > INT_MAX) gate::fail("data is too large.");

  const mxArray* prm = gate::structure(args.in(IN_PRM), "gPrm");
  const mxArray* muArg = gate::numericField(prm, "mu");
  if (gate::count(muArg) < dim)
    gate::fail("gPrm.mu must hold at least " + std::to_string(dim) + " values (the rows of data).");
  const mxArray* sigmaArg = gate::numericField(prm, "sigma");
  const uint64_t s = gate::count(sigmaArg);
  const bool shared = s == 1;
  if (!shared && s != dim) {
    if (s == dim * dim) gate::fail("Full covariance matrix is not supported!");
    gate::fail("gPrm.sigma must hold 1 value or " + std::to_string(dim) +
               " values (one per row of data).");
  }
  const double* mu = mxGetPr(muArg);
  const double* sigma = mxGetPr(sigmaArg);

  // Do the job, straight into the output.
  double* prob = gate::outMatrix(args, OUT_PROB, 1, dataNum);
  const int d = static_cast<int>(dim);
  for (uint64_t j = 0; j < dataNum; j++) {
    const double* x = data + dim * j;
    prob[j] = shared ? gaussian01(x, d, mu, sigma) : gaussian02(x, d, mu, sigma);
  }
}

}  // namespace

GATE_MODULE(body)
