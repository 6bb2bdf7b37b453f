// threshold = loudnessCutoffGate(volume): volume threshold from the first
// five volumes (fewer when the vector is shorter).
#include <algorithm>

#include "audioArgs.h"

namespace {

enum { IN_VOLUME, IN_COUNT };
enum { OUT_THRESHOLD };

const int kCount = 5;
const int kDivisor = 4;

void body(gate::Args& args) {
  if (args.nrhs != IN_COUNT) gate::failUsage("%s requires 1 input arguments.\nUsage: %s volume");
  const audioargs::Samples volume = audioargs::channel(args.in(IN_VOLUME), "volume", false);

  std::vector<int> ints = audioargs::intCopy(volume);
  cAudio audio;
  const int threshold = audio.getVolumeThreshold(ints.data(), volume.len, std::min(kCount, volume.len), kDivisor);

  gate::outScalar(args, OUT_THRESHOLD, threshold);
}

}  // namespace

GATE_MODULE(body)
