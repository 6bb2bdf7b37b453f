// y = melodyToneGate(notePitch, noteDuration, fs): a tone sequence of whole
// sine periods, one note per pitch (semitones; 0, NaN and Inf are rests)
// lasting its duration in seconds.
#include <cmath>

#include "signalArgs.h"

namespace {

enum { IN_NOTE_PITCH, IN_NOTE_DURATION, IN_FS, IN_COUNT };
enum { OUT_Y };

void body(gate::Args& args) {
  if (args.nrhs != IN_COUNT) gate::failUsage("%s requires 3 input arguments: notePitch, noteDuration, fs.");
  const audioargs::Samples pitch = audioargs::samples(args.in(IN_NOTE_PITCH), "notePitch", true);
  size_t durationCount = 0;
  const double* duration =
      gate::array(args.in(IN_NOTE_DURATION), "noteDuration", durationCount, static_cast<size_t>(pitch.len));
  const int fs = audioargs::sampleRate(args.in(IN_FS));
  double total = 0;
  for (int i = 0; i < pitch.len; i++) {
    if (!std::isfinite(duration[i]) || duration[i] < 0)
      gate::fail("noteDuration must hold finite durations of 0 or more seconds.");
    total += duration[i];
  }
  const int outLen = signalargs::outputLength(std::trunc(total * fs), "The wave (the sum of the durations times fs)");

  std::vector<double> pitchCopy = signalargs::tonePitches(pitch);
  std::vector<double> durationCopy(duration, duration + pitch.len);
  double* out = gate::outLongMatrix(args, OUT_Y, outLen, 1);
  cAudio audio;
  audio.note2wave(pitchCopy.data(), pitch.len, durationCopy.data(), fs, out, outLen);
}

}  // namespace

GATE_MODULE(body)
