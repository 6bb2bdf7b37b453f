// ep = utteranceBoundsGate(wave, fs, nbits): first and last sample (1-based)
// of a sentence found by frame energy; 1 x 0 when the routine finds none.
#include "audioArgs.h"

namespace {

enum { IN_WAVE, IN_FS, IN_NBITS, IN_COUNT };
enum { OUT_EP };

void body(gate::Args& args) {
  if (args.nrhs != IN_COUNT)
    gate::failUsage("%s requires 3 input arguments.\nUsage: [startIndex, endIndex] = %s(wave, fs, nbits)");
  const audioargs::Samples wave = audioargs::channel(args.in(IN_WAVE), "wave", false);
  const int fs = audioargs::sampleRate(args.in(IN_FS));

  // The routine removes the mean in place: it gets a copy.
  std::vector<double> copy = audioargs::doubleCopy(wave);
  int first = -1, last = -1;
  cAudio audio;
  audio.sentenceEndPointDetect(copy.data(), wave.len, fs, &first, &last);

  audioargs::sampleBoundsOutput(args, OUT_EP, first, last);
}

}  // namespace

GATE_MODULE(body)
