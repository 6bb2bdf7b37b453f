// frameMat = frameSplitGate(y, frameSize, overlap): y cut into whole frames
// of frameSize samples, one per column, every frameSize - overlap samples
// (a negative overlap leaves gaps); a tail shorter than a hop is dropped.
#include <algorithm>
#include <climits>

#include "audioArgs.h"

namespace {

enum { IN_Y, IN_FRAME_SIZE, IN_OVERLAP, IN_COUNT };
enum { OUT_FRAME_MAT };

// Most elements of the output: a call stays within a few gigabytes.
const uint64_t maxElements = 1ULL << 28;

void body(gate::Args& args) {
  if (args.nrhs != IN_COUNT)
    gate::failUsage("%s requires 3 input arguments.\nUsage: frameMat = %s(y, frameSize, overlap)");
  const audioargs::Samples y = audioargs::samples(args.in(IN_Y), "y", true);
  const int frameSize = gate::intScalar(args.in(IN_FRAME_SIZE), "frameSize", 1, INT_MAX);
  const int overlap = audioargs::wholeInt(args.in(IN_OVERLAP), "overlap");
  if (overlap >= frameSize) gate::fail("Overlap must be less than frame size!");
  const long long frameNum = cAudio().getFrameNum2WithGaps(y.len, frameSize, overlap);
  gate::checkedProduct(frameSize, frameNum, "The frame matrix (frameSize x frame count)", maxElements);

  const long long hop = static_cast<long long>(frameSize) - overlap;
  double* frameMat = gate::outLongMatrix(args, OUT_FRAME_MAT, frameSize, frameNum);
  for (long long i = 0; i < frameNum; i++)
    std::copy(y.data + i * hop, y.data + i * hop + frameSize, frameMat + i * frameSize);
}

}  // namespace

GATE_MODULE(body)
