// X = adaptiveSolverBulk(A, B, lambda): least-squares solution of A X = B by
// one recursive update per row. The estimate persists: a later call
// continues from the rows of the earlier ones until the module is cleared.
#include <string>

#include "regressionGate.h"

namespace {

enum { IN_A, IN_B, IN_LAMBDA, IN_COUNT };
enum { OUT_X, OUT_COUNT };

const char* const usageText = "Usage:\n\tX=%s(A, B)\n\tX=%s(A, B, lambda)";

void body(gate::Args& args) {
  if (args.nrhs < IN_LAMBDA || args.nrhs > IN_COUNT || args.nlhs > OUT_COUNT)
    gate::failUsage(usageText);
  int rows = 0, cols = 0, bRows = 0, bCols = 0;
  const double* A = regress::finiteMatrix(args, IN_A, "A", rows, cols);
  const double* B = regress::finiteMatrix(args, IN_B, "B", bRows, bCols);
  if (bRows != rows)
    gate::fail("B must have as many rows as A (" + std::to_string(rows) + "), not " +
               std::to_string(bRows) + ".");
  const double lambda = regress::lambda(args, IN_LAMBDA);
  regress::claimState(cols, bCols);

  double* X = gate::outLongMatrix(args, OUT_X, cols, bCols);
  adaptiveSolverBulk(A, rows, cols, B, bCols, lambda, X);
}

}  // namespace

GATE_MODULE(body)
