// absSpecgram = magnitudeSonogramGate(wave, frameSize, overlap, paddedSize,
// useHammingWin): magnitudes of FFT bins 0 .. paddedSize/2 of each whole
// frame, zero-padded to paddedSize points.
#include "signalArgs.h"

namespace {

// Computes one column of FFT magnitudes per frame of a recording. The framing and transform
// lengths are checked before the frames are counted, and that count sizes the output which
// absSpectrogram then fills.
enum { IN_WAVE, IN_FRAME_SIZE, IN_OVERLAP, IN_PADDED_SIZE, IN_USE_HAMMING_WIN, IN_COUNT };
enum { OUT_ABS_SPECGRAM };

const char* const kUsage =
    "%s requires 5 input arguments.\nUsage: absSpecgram = %s(wave, frameSize, overlap, paddedSize, "
    "useHammingWin)\n\tpaddedSize must be equal to 2^n.\n";

void body(gate::Args& args) {
  if (args.nrhs < IN_COUNT) gate::failUsage(kUsage);
  const audioargs::Samples wave = audioargs::channel(args.in(IN_WAVE), "wave", true);
  const int frameSize = audioargs::wholeInt(args.in(IN_FRAME_SIZE), "frameSize");
  const int overlap = audioargs::wholeInt(args.in(IN_OVERLAP), "overlap");
  const int paddedSize = audioargs::wholeInt(args.in(IN_PADDED_SIZE), "paddedSize");
  const int useHammingWin = audioargs::wholeInt(args.in(IN_USE_HAMMING_WIN), "useHammingWin");
  audioargs::checkFraming(frameSize, overlap, "");
  // Padding can only lengthen a frame: 400 samples in 512 points leave 112 zeros, while 600
  // samples would not fit.
  if (frameSize > paddedSize) gate::fail("Error: frameSize is larger than paddedSize.");
  signalargs::checkFftLength(paddedSize, "paddedSize");
  cAudio audio;
  // absSpectrogram is not given this count, so the frames it writes for the same wave, frameSize
  // and overlap must agree with it.
  const int frameNum = audio.getFrameNum2(wave.len, frameSize, overlap);
  // The spectrum of a real signal is symmetric, so the bins above paddedSize/2 add nothing: 512
  // points need 257 rows.
  const size_t rows = static_cast<size_t>(paddedSize) / 2 + 1;
  gate::checkedProduct(rows, frameNum, "The spectrogram (paddedSize/2 + 1 rows per frame)", signalargs::maxCells);

  double* out = gate::outLongMatrix(args, OUT_ABS_SPECGRAM, rows, frameNum);
  // the routine only reads the wave
  audio.absSpectrogram(const_cast<double*>(wave.data), wave.len, frameSize, overlap, paddedSize, useHammingWin, out);
}

}  // namespace

GATE_MODULE(body)
