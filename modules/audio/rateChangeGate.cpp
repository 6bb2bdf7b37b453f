// y2 = rateChangeGate(y1, fs1, fs2): integer samples of one channel (a
// vector) at fs1 resampled to fs2 by linear interpolation, both end samples
// kept; a row.
#include "signalArgs.h"

namespace {

enum { IN_Y1, IN_FS1, IN_FS2, IN_COUNT };
enum { OUT_Y2 };

void body(gate::Args& args) {
  if (args.nrhs != IN_COUNT) gate::failUsage("%s requires 3 input arguments.\nUsage: y2 = %s(y1, fs1, fs2)");
  const audioargs::Samples y1 = audioargs::channel(args.in(IN_Y1), "y1", true);
  const int fs1 = audioargs::sampleRate(args.in(IN_FS1), "fs1");
  const int fs2 = audioargs::sampleRate(args.in(IN_FS2), "fs2");
  const int outLen = signalargs::outputLength(static_cast<double>(waveResampleLength(y1.len, fs1, fs2)),
                                              "The resampled wave (fs2 x (n - 1) / fs1 + 1)");

  // The samples rounded to ints as they are read, the results straight into
  // the output.
  double* out = gate::outLongMatrix(args, OUT_Y2, 1, outLen);
  cAudio audio;
  audio.waveResample(y1.data, y1.len, fs1, fs2, out, outLen);
}

}  // namespace

GATE_MODULE(body)
