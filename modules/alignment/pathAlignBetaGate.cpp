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
  // IN_BEGIN_CORNER is 2, the number of required inputs ahead of the first optional one, so it
  // doubles as the lower limit; IN_COUNT, 5, is the upper.
  if (args.nrhs < IN_BEGIN_CORNER || args.nrhs > IN_COUNT || args.nlhs > OUT_COUNT)
    gate::failUsage(usageText);
  const align::Sequences seq = align::sequences(args, IN_VEC1, IN_VEC2);
  const int beginCorner = align::corner(args, IN_BEGIN_CORNER, "beginCorner", 1);
  const int endCorner = align::corner(args, IN_END_CORNER, "endCorner", 1);
  const double bound = align::bound(args, IN_DIST_BOUND, "distBound");

  // work owns the buffers that the routine fills, so it is built before the call and has to live
  // until returnPath has read its path.
  align::DtwWork work(args, seq, OUT_DTW_PATH, OUT_DTW_TABLE);
  const double minDistance =
      dtw2totalDist(seq.vec1, seq.len1, seq.vec2, seq.len2, seq.dim, beginCorner, endCorner,
                    work.table(), work.wantPath, work.path.data(), &work.pathLen,
                    work.prev.rows(), bound);

  gate::outScalar(args, OUT_MIN_DISTANCE, minDistance);
  // pathLen is written by dtw2totalDist through the pointer, so this has to follow that call.
  align::returnPath(args, OUT_DTW_PATH, work.path, work.pathLen);
}

}  // namespace

GATE_MODULE(body)
