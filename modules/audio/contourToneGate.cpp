// y = contourToneGate(pitch, pitchRate, fs): a tone of whole sine periods
// following a pitch contour of pitchRate values per second (semitones; 0,
// NaN and Inf are silence).
#include <cmath>

#include "signalArgs.h"

namespace {

enum { IN_PITCH, IN_PITCH_RATE, IN_FS, IN_COUNT };
enum { OUT_Y };

void body(gate::Args& args) {
  if (args.nrhs != IN_COUNT) gate::failUsage("%s requires 3 input arguments: pitch, pitchRate, fs.");
  const audioargs::Samples pitch = audioargs::samples(args.in(IN_PITCH), "pitch", true);
  const double pitchRate = gate::scalar(args.in(IN_PITCH_RATE), "pitchRate");
  if (!std::isfinite(pitchRate) || !(pitchRate > 0)) gate::fail("pitchRate must be a finite number above 0.");
  const int fs = audioargs::sampleRate(args.in(IN_FS));
  const int outLen = signalargs::outputLength(std::floor(static_cast<double>(pitch.len) * fs / pitchRate + 0.5),
                                              "The wave (the pitch count times fs / pitchRate)");

  std::vector<double> contour = signalargs::tonePitches(pitch);
  double* out = gate::outLongMatrix(args, OUT_Y, outLen, 1);
  cAudio audio;
  audio.pitch2wave(contour.data(), pitch.len, pitchRate, fs, out, outLen);
}

}  // namespace

GATE_MODULE(body)
