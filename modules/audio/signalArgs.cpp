/*
 * Refuses sizes that cannot be worked with before memory is taken for them, cleans tone pitches,
 * and runs the frame-spectrum body that two modules share. A refusal goes through gate::fail,
 * which does not return, so code after a check may rely on it.
 */
#include "signalArgs.h"

#include <climits>
#include <cmath>
#include <string>

namespace signalargs {

void checkFftLength(long long n, const char* what) {
  if (!isFftLength(n) || n > maxFftLength)
    gate::fail(std::string(what) + " must be a power of two (2^n) from 2 to " + std::to_string(maxFftLength) + ".");
}

int outputLength(double len, const char* what) {
  // NaN needs its own test because every ordered comparison with it is false, so it would pass the
  // limit.
  if (std::isnan(len) || len > static_cast<double>(maxCells))
    gate::fail(std::string(what) + " would be longer than " + std::to_string(maxCells) + " samples.");
  // maxCells is 2^27, so the value fits an int; the cast drops the fraction, turning 10.9 into 10.
  return len > 0 ? static_cast<int>(len) : 0;
}

std::vector<double> tonePitches(const audioargs::Samples& pitch) {
  std::vector<double> copy = audioargs::doubleCopy(pitch);
  for (double& p : copy)
    if (!std::isfinite(p)) p = 0;
  return copy;
}

void frameSpectra(const gate::Args& args, bool singleMagnitudes) {
  enum { IN_FRAME_MAT, IN_USE_HAMMING_WIN, IN_COUNT };
  enum { OUT_MAG_SPEC };
  if (args.nrhs < IN_COUNT)
    gate::failUsage(
        "%s requires 2 input arguments.\nUsage: magSpec = %s(frameMat, useHammingWin)\n"
        "\tThe length of a frame must be equal to 2^n.\n");
  int frameSize = 0, frameNum = 0;
  const double* frames = gate::matrix(args.in(IN_FRAME_MAT), "frameMat", frameSize, frameNum);
  const int useHammingWin = audioargs::wholeInt(args.in(IN_USE_HAMMING_WIN), "useHammingWin");
  checkFftLength(frameSize, "The length of a frame (the row count of frameMat)");

  double* out = gate::outLongMatrix(args, OUT_MAG_SPEC, frameSize, frameNum);
  cAudio audio;
  // the routine only reads the frames
  audio.absFft4frameMat(const_cast<double*>(frames), frameSize, frameNum, useHammingWin, out);
  // Rounds in place: the output stays a double array holding single-precision values. The cast
  // widens the product before it can overflow an int.
  if (singleMagnitudes)
    for (size_t i = 0; i < static_cast<size_t>(frameSize) * frameNum; i++) out[i] = static_cast<float>(out[i]);
}

}  // namespace signalargs
