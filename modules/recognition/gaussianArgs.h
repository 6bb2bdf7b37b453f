// Arguments of the single-Gaussian density modules: data columns and a
// parameter structure with mu and sigma (one shared variance or one per
// dimension).
#ifndef VOXKIT_GAUSSIANARGS_H
#define VOXKIT_GAUSSIANARGS_H

#include <cstdint>
#include <string>

#include "gateKit.h"

struct GaussianArgs {
  const double* data;
  int dim;
  int dataNum;
  const double* mu;
  const double* sigma;
  uint64_t sigmaCount;  // elements of sigma; usable when 1 or dim
  bool shared;          // one variance for every dimension
};

inline GaussianArgs gaussianArgs(const gate::Args& args, int dataSlot, int prmSlot) {
  GaussianArgs g;
  g.data = gate::matrix(args.in(dataSlot), "data", g.dim, g.dataNum);
  const uint64_t dim = g.dim;

  const mxArray* prm = gate::structure(args.in(prmSlot), "gPrm");
  const mxArray* muArg = gate::numericField(prm, "mu");
  if (gate::count(muArg) != dim)
    gate::fail("gPrm.mu must hold " + std::to_string(dim) + " values (one per row of data).");
  const mxArray* sigmaArg = gate::numericField(prm, "sigma");
  g.sigmaCount = gate::count(sigmaArg);
  g.shared = g.sigmaCount == 1;
  g.mu = mxGetPr(muArg);
  g.sigma = mxGetPr(sigmaArg);
  return g;
}

// Refuses a sigma that is neither one value nor one value per dimension.
inline void checkSigma(const GaussianArgs& g) {
  const uint64_t dim = g.dim, s = g.sigmaCount;
  if (g.shared || s == dim) return;
  if (s == dim * dim) gate::fail("Full covariance matrix is not supported!");
  gate::fail("gPrm.sigma must hold 1 value or " + std::to_string(dim) +
             " values (one per row of data).");
}

#endif
