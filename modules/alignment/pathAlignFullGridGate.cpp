// [minDistance, dtwPath, dtwTable] = pathAlignFullGridGate(vec1, vec2,
// beginCorner, endCorner): dynamic time warping with type-1 local paths
// over the whole table (no band, no bound).
#include "alignGate.h"

namespace {

enum { IN_VEC1, IN_VEC2, IN_BEGIN_CORNER, IN_END_CORNER, IN_COUNT };
enum { OUT_MIN_DISTANCE, OUT_DTW_PATH, OUT_DTW_TABLE, OUT_COUNT };

const char* const usageText =
    "%s requires 2~4 input arguments and 0~3 output arguments.\n"
    "Usage: [minDistance, dtwPath, dtwTable] = %s(vec1, vec2, beginCorner, endCorner)";

void body(gate::Args& args) {
  // Two inputs are enough, as IN_BEGIN_CORNER has the value 2. A call with three also passes,
  // leaving only endCorner out.
  if (args.nrhs < IN_BEGIN_CORNER || args.nrhs > IN_COUNT || args.nlhs > OUT_COUNT)
    gate::failUsage(usageText);
  const align::Sequences seq = align::sequences(args, IN_VEC1, IN_VEC2);
  const int beginCorner = align::corner(args, IN_BEGIN_CORNER, "beginCorner", 1);
  const int endCorner = align::corner(args, IN_END_CORNER, "endCorner", 1);

  align::DtwWork work(args, seq, OUT_DTW_PATH, OUT_DTW_TABLE);
  // The distance comes back as the return value, while table, path, pathLen and prev are filled in
  // place inside work, which therefore has to outlive the returnPath call below.
  const double minDistance = dtw1totalDistFillAll(
      seq.vec1, seq.len1, seq.vec2, seq.len2, seq.dim, beginCorner, endCorner,
      work.table(), work.wantPath, work.path.data(), &work.pathLen, work.prev.rows());

  gate::outScalar(args, OUT_MIN_DISTANCE, minDistance);
  align::returnPath(args, OUT_DTW_PATH, work.path, work.pathLen);
}

}  // namespace

GATE_MODULE(body)
