// ep = loudnessCrossingEdgeGate(wave, fs, unused): first and last sample
// (1-based) of one utterance found by volume and zero-crossing rate; 1 x 0
// when the routine finds none.
#include "audioArgs.h"

namespace {

enum { IN_WAVE, IN_FS, IN_UNUSED, IN_COUNT };
enum { OUT_EP };

void body(gate::Args& args) {
  if (args.nrhs != IN_COUNT) gate::failUsage("%s requires 3 input arguments.\nUsage: ep = %s(wave, fs)");
  const audioargs::Samples wave = audioargs::channel(args.in(IN_WAVE), "wave", false);
  if (!(audioargs::largest(wave) > 1))
    gate::fail("Input wave signals are not likely to be integers since all are within the range [-1 1]! "
               "Perhaps you should use wavReadInt.m instead?");
  const int fs = audioargs::sampleRate(args.in(IN_FS));

  std::vector<int> ints = audioargs::intCopy(wave);
  int first = -1, last = -1;
  cAudio audio;
  audio.epdByVolZcr(ints.data(), wave.len, fs, &first, &last);

  audioargs::sampleBoundsOutput(args, OUT_EP, first, last);
}

}  // namespace

GATE_MODULE(body)
