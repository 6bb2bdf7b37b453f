// [minDistance, dtwPath, dtwTable] = pathAlignAlphaBiasGate(vec1, vec2,
// beginCorner, endCorner, mWeight, aWeight, lowerBound): type-1 dynamic
// time warping where step s (0: two rows back, 1: diagonal, 2: two columns
// back) weighs its predecessor as mWeight(s) x value + aWeight(s).
#include "alignGate.h"

namespace {

enum {
  IN_VEC1,
  IN_VEC2,
  IN_BEGIN_CORNER,
  IN_END_CORNER,
  IN_M_WEIGHT,
  IN_A_WEIGHT,
  IN_LOWER_BOUND,
  IN_COUNT
};
enum { OUT_MIN_DISTANCE, OUT_DTW_PATH, OUT_DTW_TABLE, OUT_COUNT };

const char* const usageText =
    "%s requires 2~7 input arguments and 0~3 output arguments.\n"
    "Usage: [minDistance, dtwPath, dtwTable] = %s(vec1, vec2, beginCorner, endCorner, "
    "mWeight, aWeight, lowerBound)";

// The first three elements of an optional weight input, else the defaults.
void weights(const gate::Args& args, int slot, const char* what, double byDefault,
             double w[3]) {
  w[0] = w[1] = w[2] = byDefault;
  if (!args.given(slot)) return;
  size_t n = 0;
  const double* data = gate::array(args.in(slot), what, n, 3);
  for (int s = 0; s < 3; s++) w[s] = data[s];
}

void body(gate::Args& args) {
  if (args.nrhs < IN_BEGIN_CORNER || args.nrhs > IN_COUNT || args.nlhs > OUT_COUNT)
    gate::failUsage(usageText);
  const align::Warp in = align::warpInputs(args, IN_VEC1, IN_VEC2, IN_BEGIN_CORNER, IN_END_CORNER);
  double mW[3], aW[3];
  weights(args, IN_M_WEIGHT, "mWeight", 1.0, mW);
  weights(args, IN_A_WEIGHT, "aWeight", 0.0, aW);
  const double bound = align::bound(args, IN_LOWER_BOUND, "lowerBound");

  const align::Sequences& s = in.seq;
  auto weighted = [&](align::DtwWork& w) {
    return dtw1weightedTotalDist(s.vec1, s.len1, s.vec2, s.len2, s.dim, in.beginCorner,
                                 in.endCorner, w.table(), mW[0], mW[1], mW[2], aW[0], aW[1],
                                 aW[2], w.wantPath, w.path.data(), &w.pathLen, w.prev.rows(),
                                 bound);
  };
  align::warpAndReturn(args, s, OUT_MIN_DISTANCE, OUT_DTW_PATH, OUT_DTW_TABLE, weighted);
}

}  // namespace

GATE_MODULE(body)
