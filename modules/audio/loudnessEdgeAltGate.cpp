// epIndex = loudnessEdgeAltGate(wave, fs): every begin and end frame (1-based,
// frames of 512 samples, hop 320) found by two volume thresholds.
#include <memory>

#include "audioArgs.h"

namespace {

// Rounds a recording to integers, lets epdByVol2 find the frames, and returns them as one row of
// count values.
enum { IN_WAVE, IN_FS, IN_COUNT };
enum { OUT_INDEX };

// The default deleter would call delete; this one hands the index array back through std::free.
struct FreeInts {
  void operator()(int* p) const { std::free(p); }
};

void body(gate::Args& args) {
  if (args.nrhs != IN_COUNT) gate::failUsage("%s requires 2 input arguments.\nUsage: epIndex = %s(wave, fs)");
  const audioargs::Samples wave = audioargs::channel(args.in(IN_WAVE), "wave", false);
  // The negated test also refuses a NaN difference. A wave spanning exactly -1 to 1 gives 2 and is
  // refused too.
  if (!(audioargs::largest(wave) - audioargs::smallest(wave) > 2))
    gate::fail("The range of the given wave vector is too small! Perhaps it should be converted to integer format...");
  const int fs = audioargs::sampleRate(args.in(IN_FS));

  std::vector<int> ints = audioargs::intCopy(wave);
  int count = 0;
  cAudio audio;
  std::unique_ptr<int, FreeInts> index(audio.epdByVol2(ints.data(), wave.len, fs, &count));

  double* out = gate::outMatrix(args, OUT_INDEX, 1, count);
  for (int i = 0; i < count; i++) out[i] = index.get()[i] + 1.0;
}

}  // namespace

GATE_MODULE(body)
