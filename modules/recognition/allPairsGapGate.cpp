// distMat = allPairsGapGate(mat1, mat2, method): L1 (method 1) or Euclidean
// (method 2, the default) distances between the columns of two matrices,
// or of one matrix with itself; a 1 x 1 second input is the method.
#include <cmath>

#include "neighbourGate.h"

namespace {

enum { IN_MAT1, IN_MAT2, IN_METHOD, IN_COUNT };
enum { OUT_DIST, OUT_COUNT };

const char* const usageText =
    "Usage:\n\tdistMat=%s(mat1, mat2, method)\n\tdistMat=%s(mat1, mat2)\n"
    "\tdistMat=%s(mat, method)\n\tdistMat=%s(mat)";

void body(gate::Args& args) {
  if (args.nrhs < 1 || args.nrhs > IN_COUNT || args.nlhs > OUT_COUNT) gate::failUsage(usageText);
  const mxArray* second = args.in(IN_MAT2);
  const bool self = second == nullptr || (args.nrhs == 2 && mxGetNumberOfElements(second) == 1);
  double methodValue = 2;
  if (args.nrhs == IN_COUNT && args.given(IN_METHOD))
    methodValue = near::methodInput(args.in(IN_METHOD));
  else if (self && second != nullptr)
    methodValue = near::methodInput(second);
  const near::Columns m1 = near::columns(args.in(IN_MAT1), near::mat1Refusal);
  const near::Columns m2 = self ? m1 : near::columns(second, near::mat2Refusal);
  near::sameRows(m1, m2);
  const PairDistance kind = near::method(methodValue) == 1 ? PAIR_L1 : PAIR_L2;

  double* dist = near::table(args, OUT_DIST, m1.num, m2.num);
  if (self)
    selfPairDistances(m1.data, m1.num, m1.dim, kind, dist);
  else
    pairDistances(m1.data, m1.num, m2.data, m2.num, m1.dim, kind, dist);
}

}  // namespace

GATE_MODULE(body)
