// Framing, rounding, window, frame flip and zero-crossing counts.
#include <cmath>
#include <cstdarg>
#include <cstdio>

#include "audio.h"

namespace audio_detail {

// Cuts a wave into overlapping frames and does the rounding, window and per-frame work around
// that. Frames start frameSize - overlap samples apart, and checkFraming tests that this step is
// at least 1 before the frame counts divide by it. buffer2 and wave2zcr take their count from
// getFrameNum2 and so cover whole frames only, while bufferXXX uses getFrameNum and pads with
// zeros. The averaging, packing, window and flip methods change their array in place.
const char* const SOURCE = "lib/audio/audio";

void fail(const char* fmt, ...) {
  char msg[1000];
  va_list ap;
  va_start(ap, fmt);
  std::vsnprintf(msg, sizeof msg, fmt, ap);
  va_end(ap);
  myExit(msg);
}

void endCallWithError(const char* msg) {
  mexPrintf("%s", msg);
  mexErrMsgTxt(msg);
  std::abort();  // the host's error exit does not return
}

void checkFraming(int frameSize, int overlap, const char* who) {
  if (overlap < 0 || frameSize <= overlap)
    fail("%s: frameSize=%d must be larger than overlap=%d, and overlap must not be negative (line %d of file %s)",
         who, frameSize, overlap, __LINE__, SOURCE);
}

}  // namespace audio_detail

using audio_detail::checkFraming;

// Whole frames only: 10 samples with frameSize 4 and overlap 2 give (10 - 2) / 2 = 4, starting at
// 0, 2, 4 and 6.
int cAudio::getFrameNum2(int waveLen, int frameSize, int overlap) {
  checkFraming(frameSize, overlap, "getFrameNum2");
  int frameNum = (waveLen - overlap) / (frameSize - overlap);
  return frameNum > 0 ? frameNum : 0;
}

// Counts a partial last step too: 10 samples at a step of 4 give ceil(2.5) = 3.
int cAudio::getFrameNum(int waveLen, int frameSize, int overlap) {
  checkFraming(frameSize, overlap, "getFrameNum");
  int frameNum = (int)std::ceil(waveLen / (double)(frameSize - overlap));
  return frameNum > 0 ? frameNum : 0;
}

void cAudio::buffer2(int waveLen, int frameSize, int overlap, int* frameStart) {
  int frameNum = getFrameNum2(waveLen, frameSize, overlap);
  for (int i = 0; i < frameNum; i++) frameStart[i] = i * (frameSize - overlap);
}

void cAudio::bufferXXX(const int* wave, int waveLen, int frameSize, int overlap, int* out) {
  int frameNum = getFrameNum(waveLen, frameSize, overlap);
  int hop = frameSize - overlap;
  for (int i = 0; i < frameNum; i++) {
    // Frames lie back to back in out, so frame[k - overlap] reaches the tail of the frame before,
    // which must already be filled.
    int* frame = out + (size_t)i * frameSize;
    // 1. the overlap repeats the end of the previous frame
    for (int k = 0; k < overlap; k++) frame[k] = i == 0 ? 0 : frame[k - overlap];
    // 2. then the next samples of the wave
    for (int k = 0; k < hop; k++) {
      long long pos = (long long)i * hop + k;
      frame[overlap + k] = pos < waveLen ? wave[pos] : 0;
    }
  }
}

int cAudio::frame2sampleIndex(int frameIndex, int frameSize, int overlap) {
  return frameSize / 2 + frameIndex * (frameSize - overlap) - 1;
}

// Undoes frame2sampleIndex: with frameSize 256 and no overlap, frame 3 has centre 895, and (896 -
// 128) / 256 is 3 again. Only the lower end is clamped.
int cAudio::sample2frameIndex(int sampleIndex, int frameSize, int overlap) {
  checkFraming(frameSize, overlap, "sample2frameIndex");
  float q = (float)((sampleIndex + 1) - 0.5 * frameSize);
  int index = myRound2(q / (float)(frameSize - overlap));
  return index < 0 ? 0 : index;
}

// Halves go away from zero: 2.5 gives 3, -2.5 gives -3.
int cAudio::myRound2(float x) {
  if (x > 0) return (int)(x + 0.5);
  return (int)(x - 0.5);
}

// Rounds to nearest for positive b, -6 / 4 giving (-6 - 2) / 4 = -2; the 64-bit half keeps the sum
// from overflowing.
int cAudio::intDiv(int a, int b) {
  long long half = b / 2;
  if (a > 0) return (int)((a + half) / b);
  return (int)((a - half) / b);
}

void cAudio::localAverage(int* v, int n) {
  if (n < 3) return;
  // Holds the unsmoothed left neighbour, as v[i - 1] is already overwritten. Each term is rounded
  // by itself, so 2, 2, 2 gives 1 + 1 + 1 = 3 in the middle.
  int previous = v[0];
  for (int i = 1; i <= n - 2; i++) {
    int current = v[i];
    v[i] = intDiv(previous, 4) + intDiv(current, 2) + intDiv(v[i + 1], 4);
    previous = current;
  }
}

// Moves the entries that are not -1 to the front in their order: 5, -1, -1, 7 becomes 5, 7, -1,
// -1.
void cAudio::packCharIndex(double* v, int n) {
  for (int i = 0; i < n - 1; i++) {
    if (v[i] != -1) continue;
    for (int j = i + 1; j < n; j++)
      if (v[j] != -1) {
        v[i] = v[j];
        v[j] = -1;
        break;
      }
  }
}

void cAudio::hammingWindowing(float* frame, int n) {
  // a one-sample window takes the weight of a window's first sample
  double denominator = n > 1 ? n - 1 : 1;
  for (int i = 0; i < n; i++)
    frame[i] = (float)(frame[i] * (0.54 - 0.46 * std::cos(i * 6.28318530717958 / denominator)));
}

// Reverses the frame when its second half deviates more from the mean.
template <class T, class M>
static void flipByDeviation(T* frame, int n, M mean) {
  // For odd n the middle sample counts in the second half but stays in place; equal sums leave the
  // frame as it is.
  M first = 0, second = 0;
  for (int i = 0; i < n / 2; i++) first += std::abs((M)frame[i] - mean);
  for (int i = n / 2; i < n; i++) second += std::abs((M)frame[i] - mean);
  if (second > first)
    for (int j = 0; j < n / 2; j++) std::swap(frame[j], frame[n - 1 - j]);
}

void cAudio::frameFlip(int* frame, int n) {
  if (n <= 0) return;
  long long mean = myRound2((float)((double)vecSum(frame, n) / n));
  flipByDeviation(frame, n, mean);
}

void cAudio::frameFlip(float* frame, int n) {
  if (n <= 0) return;
  float mean = vecSum(frame, n) / n;
  flipByDeviation(frame, n, mean);
}

void cAudio::frameFlip(double* frame, int n) {
  if (n <= 0) return;
  double mean = vecSum(frame, n) / n;
  flipByDeviation(frame, n, mean);
}

void cAudio::wave2zcr(int* wave, int waveLen, int frameSize, int overlap, int* zcr) {
  int frameNum = getFrameNum2(waveLen, frameSize, overlap);
  // Whole frames keep each read of frameSize samples inside the wave.
  for (int i = 0; i < frameNum; i++) zcr[i] = vecZcr(wave + (size_t)i * (frameSize - overlap), frameSize);
}

void cAudio::showErrorMsg(const char* msg) { myExit(msg); }

void** cAudio::matCreate(int rows, int cols, int elemSize) { return ::matCreate(rows, cols, elemSize); }
