// out = sampleMirrorGate(frame): the frame reversed when its second half
// deviates more from the frame mean than its first half (for an odd length
// the middle value counts with the second half), else unchanged.
#include <algorithm>

#include "audioArgs.h"

namespace {

enum { IN_FRAME, IN_COUNT };
enum { OUT_OUT };

void body(gate::Args& args) {
  if (args.nrhs != IN_COUNT) gate::failUsage("Usage: out = %s(frame)");
  const mxArray* in = args.in(IN_FRAME);
  const audioargs::Samples frame = audioargs::samples(in, "frame", true);

  double* out = gate::outLongSized(args, OUT_OUT, in);
  std::copy(frame.data, frame.data + frame.len, out);
  cAudio().frameFlip(out, frame.len);
}

}  // namespace

GATE_MODULE(body)
