// distMat = allPairsSquaredGapGate(mat1, mat2): squared Euclidean distances
// between the columns of two matrices, or of one matrix with itself.
#include "neighbourGate.h"

namespace {

enum { IN_MAT1, IN_MAT2, IN_COUNT };
enum { OUT_DIST, OUT_COUNT };

const char* const usageText = "Usage:\n\tdistMat=%s(mat1, mat2)\n\tdistMat=%s(mat)";

void body(gate::Args& args) {
  if (args.nrhs < 1 || args.nrhs > IN_COUNT || args.nlhs > OUT_COUNT) gate::failUsage(usageText);
  const bool self = args.nrhs == 1;
  const neighbour::Columns m1 = neighbour::columns(args.in(IN_MAT1), neighbour::MAT1);
  const neighbour::Columns m2 = self ? m1 : neighbour::columns(args.in(IN_MAT2), neighbour::MAT2);
  neighbour::sameRows(m1, m2);

  neighbour::returnDistances(args, OUT_DIST, m1, m2, self, PAIR_SQUARED);
}

}  // namespace

GATE_MODULE(body)
