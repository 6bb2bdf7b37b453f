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
  const near::Columns m1 = near::columns(args.in(IN_MAT1), near::mat1Refusal);
  const near::Columns m2 = self ? m1 : near::columns(args.in(IN_MAT2), near::mat2Refusal);
  near::sameRows(m1, m2);

  double* dist = near::table(args, OUT_DIST, m1.num, m2.num);
  if (self)
    selfPairDistances(m1.data, m1.num, m1.dim, PAIR_SQUARED, dist);
  else
    pairDistances(m1.data, m1.num, m2.data, m2.num, m1.dim, PAIR_SQUARED, dist);
}

}  // namespace

GATE_MODULE(body)
