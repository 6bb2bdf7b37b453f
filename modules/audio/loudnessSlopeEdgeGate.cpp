// [sampleIndex, frameIndex] = loudnessSlopeEdgeGate(y, fs, nbits, epdParam): first
// and last sample and frame of speech found by the mean of frame volume and
// high-order difference sum (1-based).
#include <memory>

#include "audioArgs.h"

namespace {

enum { IN_Y, IN_FS, IN_NBITS, IN_PARAM, IN_COUNT };
enum { OUT_SAMPLES, OUT_FRAMES };

void body(gate::Args& args) {
  if (args.nrhs < IN_NBITS || args.nrhs > IN_COUNT)
    gate::failUsage("Usage: mfcc = %s(y, fs)\n\tmfcc = %s(y, fs, nbits, epdParam)");
  const audioargs::Samples y = audioargs::samples(args.in(IN_Y), "y", false);
  if (!(audioargs::largest(y) > 1))
    gate::fail("Input wave signals are not likely to be integers since all are within the range [-1 1]! "
               "Perhaps you should use wavReadInt.m instead?");
  const int fs = audioargs::sampleRate(args.in(IN_FS));
  EPDPARAM prm = audioargs::epdParam(args, IN_PARAM, fs);

  std::vector<int> ints = audioargs::intCopy(y);
  int count = 0;
  cAudio audio;
  std::unique_ptr<SEGMENT, audioargs::FreeSegments> seg(audio.epdByVolHod(ints.data(), y.len, fs, prm, &count));

  audioargs::segmentOutputs(args, seg.get(), count, prm, OUT_SAMPLES, OUT_FRAMES);
}

}  // namespace

GATE_MODULE(body)
