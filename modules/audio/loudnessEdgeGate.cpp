// [sampleIndex, frameIndex] = loudnessEdgeGate(y, fs, nbits, epdParam): first
// and last sample and frame of speech found by frame volume (1-based).
#include "audioArgs.h"

namespace {

enum { IN_Y, IN_FS, IN_NBITS, IN_PARAM, IN_COUNT };
enum { OUT_SAMPLES, OUT_FRAMES };

const char* const kUsage = "Usage: mfcc = %s(y, fs)\n\tmfcc = %s(y, fs, nbits, epdParam)";

void body(gate::Args& args) {
  if (args.nrhs < IN_NBITS || args.nrhs > IN_COUNT) gate::failUsage(kUsage);
  audioargs::volumeEdges(args, &cAudio::epdByVol, IN_Y, IN_FS, IN_PARAM, OUT_SAMPLES, OUT_FRAMES);
}

}  // namespace

GATE_MODULE(body)
