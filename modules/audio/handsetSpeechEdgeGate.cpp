// ep = handsetSpeechEdgeGate(wave, fs, nbits): first and last sample of
// speech in a short handset recording, 0-based; [-1 -1] when no frame is
// active.
#include "audioArgs.h"

namespace {

enum { IN_WAVE, IN_FS, IN_NBITS, IN_COUNT };
enum { OUT_EP };

void body(gate::Args& args) {
  if (args.nrhs != IN_COUNT)
    gate::failUsage("%s requires 3 input arguments.\nUsage: [startIndex, endIndex] = %s(wave, fs, nbits)");
  const audioargs::Samples wave = audioargs::channel(args.in(IN_WAVE), "wave", false);
  const int fs = audioargs::sampleRate(args.in(IN_FS));
  const int nbits = audioargs::wholeInt(args.in(IN_NBITS), "nbits");

  // The routine scales the wave in place: it gets a copy.
  std::vector<double> copy = audioargs::doubleCopy(wave);
  double* out = gate::outMatrix(args, OUT_EP, 1, 2);
  cAudio audio;
  audio.endPointDetect4velmora(copy.data(), wave.len, fs, nbits, out);
}

}  // namespace

GATE_MODULE(body)
