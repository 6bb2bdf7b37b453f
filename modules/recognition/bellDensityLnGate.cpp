// logProb = bellDensityLnGate(data, gPrm): log Gaussian density of each data column,
// with gPrm.sigma one shared variance or one variance per dimension.
#include <climits>
#include <cstdint>
#include <string>

#include "gateKit.h"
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

  // Do the job: show the parameters, then the densities straight into the output.
  const int d = static_cast<int>(dim);
  vecPrint(mu, d);
  vecPrint(sigma, static_cast<int>(s < dim ? s : dim));
  double* logProb = gate::outMatrix(args, OUT_LOGPROB, 1, dataNum);
  for (uint64_t j = 0; j < dataNum; j++) {
    const double* x = data + dim * j;
    logProb[j] = shared ? gaussian01Log(x, d, mu, sigma, 0.0) : gaussian02Log(x, d, mu, sigma, 0.0);
  }
}

}  // namespace

GATE_MODULE(body)
