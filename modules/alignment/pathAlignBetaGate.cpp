// [minDistance, dtwPath, dtwTable] = pathAlignBetaGate(vec1, vec2,
// beginCorner, endCorner, distBound): dynamic time warping with type-2
// local paths (diagonal, vertical and horizontal steps) in the type-1 band.
#include "alignGate.h"

namespace {

enum { IN_VEC1, IN_VEC2, IN_BEGIN_CORNER, IN_END_CORNER, IN_DIST_BOUND, IN_COUNT };
enum { OUT_MIN_DISTANCE, OUT_DTW_PATH, OUT_DTW_TABLE, OUT_COUNT };

const char* const usageText =
    "%s requires 2~5 input arguments and 0~3 output arguments.\n"
    "Usage: [minDistance, dtwPath, dtwTable] = %s(vec1, vec2, beginCorner, endCorner, "
    "distBound)";

void body(gate::Args& args) {
  if (args.nrhs < IN_BEGIN_CORNER || args.nrhs > IN_COUNT || args.nlhs > OUT_COUNT)
    gate::failUsage(usageText);
  const align::Warp in = align::warpInputs(args, IN_VEC1, IN_VEC2, IN_BEGIN_CORNER, IN_END_CORNER);
  const double bound = align::bound(args, IN_DIST_BOUND, "distBound");

  align::warp(args, in, dtw2totalDist<double>, bound, OUT_MIN_DISTANCE, OUT_DTW_PATH,
              OUT_DTW_TABLE);
}

}  // namespace

GATE_MODULE(body)
