// Gateway side of the regression modules: finite inputs, lambda, and the
// claim on the module's estimate (its sizes, and its release when the host
// clears the module).
#ifndef VOXKIT_REGRESSIONGATE_H
#define VOXKIT_REGRESSIONGATE_H

#include <climits>
#include <cmath>
#include <cstdint>
#include <string>

#include "gateKit.h"
#include "regression.h"

namespace regress {

// Most cells of one matrix of the estimate (n x n, n x len): 128 MB each.
const uint64_t maxStateCells = 1ULL << 24;
// Highest polynomial order: order + 1 regressors within maxStateCells.
const int maxOrder = 4095;
// Most cells of the Vandermonde matrix of a fit.
const uint64_t maxVandermondeCells = 1ULL << 27;

const char* const updateUsage =
    "Usage:\n\tcomputedOutput=%s(observation, targetOutput)\n"
    "\tcomputedOutput=%s(observation, targetOutput, lambda)";

// A real double array of any shape with at least one element, all finite
// (NaN or Inf would poison every later update); n receives its length.
inline const double* finiteValues(const gate::Args& args, int slot, const char* what, int& n) {
  size_t count = 0;
  const double* v = gate::array(args.in(slot), what, count, 1);
  if (count > static_cast<size_t>(INT_MAX)) gate::fail(std::string(what) + " is too large.");
  gate::requireFinite(v, count, what);
  n = static_cast<int>(count);
  return v;
}

// A real double matrix with at least one element, all finite.
inline const double* finiteMatrix(const gate::Args& args, int slot, const char* what, int& rows,
                                  int& cols) {
  const double* v = gate::matrix(args.in(slot), what, rows, cols);
  if (rows == 0 || cols == 0) gate::fail(std::string(what) + " must not be empty.");
  gate::requireFinite(v, static_cast<size_t>(rows) * static_cast<size_t>(cols), what);
  return v;
}

// The forgetting factor: the input when given and not [], else 1.
inline double lambda(const gate::Args& args, int slot) {
  if (!args.given(slot)) return 1.0;
  const double value = gate::scalar(args.in(slot), "lambda");
  if (!(std::isfinite(value) && value > 0)) gate::fail("lambda must be a finite number above 0.");
  return value;
}

inline std::string sizesText(uint64_t n, uint64_t len) {
  return std::to_string(n) + " regressor" + (n == 1 ? "" : "s") + " and " + std::to_string(len) +
         " target" + (len == 1 ? "" : "s");
}

// Last check before the job: this call updates the estimate with n
// regressors and len targets. Refuses sizes whose matrices would be absurd
// and sizes other than those of an existing estimate; has the estimate
// dropped when the host clears the module (even if the host keeps the
// library loaded).
inline void claimState(uint64_t n, uint64_t len) {
  gate::checkedProduct(n, n, "The estimate's n x n matrix", maxStateCells);
  gate::checkedProduct(n, len, "The estimate's n x len matrix", maxStateCells);
  int heldN = 0, heldLen = 0;
  if (adaptiveSolverSizes(heldN, heldLen) &&
      (static_cast<uint64_t>(heldN) != n || static_cast<uint64_t>(heldLen) != len)) {
    const std::string name = gate::moduleName();
    gate::fail("This call has " + sizesText(n, len) + ", but the estimate was started with " +
               sizesText(heldN, heldLen) + "; use \"clear " + name +
               "\" to start a new estimate.");
  }
  mexAtExit(adaptiveSolverReset);
}

// The inputs of one update by adaptiveSolver or adaptiveSolverStep,
// checked, with the estimate claimed for their sizes.
struct Update {
  const double* observation;
  int n;
  const double* target;
  int len;
  double lambda;
};

inline Update update(const gate::Args& args, int observationSlot, int targetSlot,
                     int lambdaSlot) {
  Update u;
  u.observation = finiteValues(args, observationSlot, "observation", u.n);
  u.target = finiteValues(args, targetSlot, "targetOutput", u.len);
  u.lambda = lambda(args, lambdaSlot);
  claimState(u.n, u.len);
  return u;
}

}  // namespace regress

#endif
