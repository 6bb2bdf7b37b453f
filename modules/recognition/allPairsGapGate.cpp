// distMat = allPairsGapGate(mat1, mat2, method): L1 (method 1) or Euclidean
// (method 2, the default) distances between the columns of two matrices,
// or of one matrix with itself; a 1 x 1 second input is the method.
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
    methodValue = neighbour::methodInput(args.in(IN_METHOD));
  else if (self && second != nullptr)
    methodValue = neighbour::methodInput(second);
  const neighbour::Columns m1 = neighbour::columns(args.in(IN_MAT1), neighbour::MAT1);
  const neighbour::Columns m2 = self ? m1 : neighbour::columns(second, neighbour::MAT2);
  neighbour::sameRows(m1, m2);
  const PairDistance kind = neighbour::method(methodValue) == 1 ? PAIR_L1 : PAIR_L2;

  neighbour::returnDistances(args, OUT_DIST, m1, m2, self, kind);
}

}  // namespace

GATE_MODULE(body)
