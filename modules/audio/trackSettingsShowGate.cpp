// trackSettingsShowGate(fs, nbits): prints the default pitch-tracking
// parameters (AMDF) for a sample rate and bit depth; returns nothing.
#include "audioArgs.h"

namespace {

enum { IN_FS, IN_NBITS, IN_COUNT };

void body(gate::Args& args) {
  if (args.nrhs != IN_COUNT) gate::failUsage("Usage: out = %s(fs, nbits)");
  const int fs = audioargs::sampleRate(args.in(IN_FS));
  const int nbits = audioargs::wholeInt(args.in(IN_NBITS), "nbits");

  cAudio audio;
  PTPARAM prm;
  audio.ptParamSet(&prm, fs, nbits, AMDF, nullptr);
  audio.ptParamPrint(&prm);
}

}  // namespace

GATE_MODULE(body)
