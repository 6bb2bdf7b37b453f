// out = reflectionGate(wave, fs, delay, gain): feedback echo
// out[t] = wave[t] + gain out[t - d], d = delay x fs rounded, over one
// channel (a vector); a column.
#include "audioArgs.h"

namespace {

enum { IN_WAVE, IN_FS, IN_DELAY, IN_GAIN, IN_COUNT };
enum { OUT_OUT };

void body(gate::Args& args) {
  if (args.nrhs != IN_COUNT) gate::failUsage("Usage: out = %s(wave, fs, delay, gain)");
  const audioargs::Samples wave = audioargs::channel(args.in(IN_WAVE), "wave", true);
  const int fs = audioargs::sampleRate(args.in(IN_FS));
  const double delay = gate::scalar(args.in(IN_DELAY), "delay");
  if (!(delay >= 0)) gate::fail("delay must be 0 or more seconds.");
  const double gain = gate::scalar(args.in(IN_GAIN), "gain");

  double* out = gate::outLongMatrix(args, OUT_OUT, wave.len, 1);
  cAudio audio;
  // the routine only reads the wave
  audio.waveEcho(const_cast<double*>(wave.data), wave.len, fs, delay, gain, out);
}

}  // namespace

GATE_MODULE(body)
