// output = crossingCountGate(wave): the number of neighbouring samples (all
// elements in column order) of strictly opposite signs; zeros never count.
#include "audioArgs.h"

namespace {

enum { IN_WAVE, IN_COUNT };
enum { OUT_OUTPUT };

void body(gate::Args& args) {
  if (args.nrhs != IN_COUNT) gate::failUsage("%s requires 1 input arguments.\nUsage: output = %s(wave)");
  const audioargs::Samples wave = audioargs::samples(args.in(IN_WAVE), "wave", true);

  const int count = vecZcr(wave.data, wave.len);

  gate::outScalar(args, OUT_OUTPUT, count);
}

}  // namespace

GATE_MODULE(body)
