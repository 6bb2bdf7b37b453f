// Frame features over whole frames: volume and high-order differences.
// Part of the audio library; callers include audio.h.
#ifndef VOXKIT_AUDIO_FRAMING_H
#define VOXKIT_AUDIO_FRAMING_H

#include <climits>
#include <cmath>
#include <cstddef>
#include <vector>

#include "audio.h"

// One volume per whole frame. method 1: sum of |x - median|; 2: sum of
// (x - mean)^2; 3: (int)ln of method 2, smallest int for 0. Sums are formed
// in 64 bits; a volume beyond the int range is refused.
template <class T>
void wave2volume(T* wave, int waveLen, int frameSize, int overlap, T* volume, int method) {
  cAudio audio;
  int frameNum = audio.getFrameNum2(waveLen, frameSize, overlap);
  int hop = frameSize - overlap;
  if (method < 1 || method > 3) {
    myExitf("Unknown volume method=%d (line %d of file %s)", method, 448, audio_detail::SOURCE);
  }
  std::vector<T> frame(frameSize > 0 ? frameSize : 0);
  for (int i = 0; i < frameNum; i++) {
    const T* x = wave + (size_t)i * hop;
    for (int j = 0; j < frameSize; j++) frame[j] = x[j];
    audio_detail::Wide<T> sum = 0;
    if (method == 1) {
      T med = vecMedian(frame.data(), frameSize);
      for (int j = 0; j < frameSize; j++) sum += utility_detail::absOf<audio_detail::Wide<T>>(frame[j] - (audio_detail::Wide<T>)med);
      volume[i] = audio_detail::narrow<T>(sum, "wave2volume");
    } else {
      T mean = vecMean(frame.data(), frameSize);
      for (int j = 0; j < frameSize; j++) {
        audio_detail::Wide<T> d = (audio_detail::Wide<T>)frame[j] - mean;
        sum += d * d;
      }
      if (method == 2) {
        volume[i] = audio_detail::narrow<T>(sum, "wave2volume");
      } else {
        volume[i] = sum == 0 ? (T)INT_MIN : (T)(int)std::log((float)sum);
      }
    }
  }
}

// Absolute sum of the order-th differences of a frame (order 1 to 5).
template <class T>
T frame2ashod(T* frame, int n, int order) {
  static const int kernel[6][6] = {{0},
                                   {-1, 1},
                                   {-1, 2, -1},
                                   {-1, 3, -3, 1},
                                   {-1, 4, -6, 4, -1},
                                   {-1, 5, -10, 10, -5, 1}};
  if (order < 1 || order > 5) audio_detail::endCallWithError("Unsupported order!\n");
  if (n - order < 1) return 0;
  using W = audio_detail::Wide<T>;
  W sum = 0;
  for (int i = 0; i < n - order; i++) {
    W inner = 0;
    for (int k = 0; k <= order; k++) inner += (W)kernel[order][k] * (W)frame[i + k];
    sum += inner < 0 ? -inner : inner;
  }
  return audio_detail::narrow<T>(sum, "frame2ashod");
}

#endif
