// Pitch functions of a frame (AMDF, ACF, NSDF), their matrix over a wave,
// and the pitch and clarity of one function. Part of the audio library;
// callers include audio.h.
#ifndef VOXKIT_AUDIO_PITCHFUNCTION_H
#define VOXKIT_AUDIO_PITCHFUNCTION_H

#include <cstddef>
#include <type_traits>
#include <vector>

#include "audio.h"

namespace audio_detail {

// The value of one lag from its sum (exact for integer samples): method 2
// divides by the pair count, in integer division for an integral result.
template <class U, class W>
U lagValue(W sum, int method, int pairs, const char* who) {
  if constexpr (std::is_integral<U>::value) {
    long long v = (long long)sum;
    if (method == 2) v /= pairs;
    return narrow<U>(v, who);
  } else {
    if (method == 2) return (U)((double)sum / (double)pairs);
    return (U)sum;
  }
}

// Number of pairs summed for lag i by each method (see frame2amdf).
inline int pairCount(int n, int i, int maxShift, int method) {
  int L = 0;
  if (method == 1 || method == 2) L = n - i;
  else if (method == 3) L = n - maxShift;
  else if (method == 4) L = maxShift;
  return L > 0 ? L : 0;
}

// Methods 2 and 4 must stay within the frame: method 2 divides by n - i,
// method 4 reads up to sample 2*maxShift - 2.
inline void checkShift(int n, int maxShift, int method, const char* who) {
  if (method == 2 && maxShift > n)
    myExitf("%s: maxShift=%d is larger than the frame length n=%d for method 2 (line %d of file %s)", who, maxShift,
            n, 211, SOURCE);
  if (method == 4 && 2 * (long long)maxShift - 1 > n)
    myExitf("%s: maxShift=%d needs 2*maxShift-1 <= n=%d for method 4 (line %d of file %s)", who, maxShift, n,
            214, SOURCE);
}

}  // namespace audio_detail

// Lag i sums over L pairs (x[j], x[j+i]), j = 0 .. L-1: method 1 and 2
// L = n - i (method 2 divides by n - i), method 3 L = n - maxShift, method 4
// L = maxShift. Integer samples are multiplied and summed in 64 bits, so the
// sums are exact; an integral result type must hold the exact value.

template <class T, class U>
void frame2amdf(T* frame, int n, U* amdf, int maxShift, int method) {
  if (method < 1 || method > 4) audio_detail::endCallWithError("Unknown method for frame2amdf()!\n");
  audio_detail::checkShift(n, maxShift, method, "frame2amdf");
  using W = audio_detail::Wide<T>;
  for (int i = 0; i < maxShift; i++) {
    int L = audio_detail::pairCount(n, i, maxShift, method);
    W sum = vecSumAbsDiff<W, T>(frame, frame + i, L);
    amdf[i] = audio_detail::lagValue<U>(sum, method, n - i, "frame2amdf");
  }
}

template <class T, class U>
void frame2acf(T* frame, int n, U* acf, int maxShift, int method, int useMeanSubtraction) {
  if (useMeanSubtraction != 0 && n > 0) {
    T mean = vecMean(frame, n);
    for (int j = 0; j < n; j++) frame[j] -= mean;
  }
  if (method < 1 || method > 4) audio_detail::endCallWithError("Unknown method for frame2acf()!\n");
  audio_detail::checkShift(n, maxShift, method, "frame2acf");
  using W = audio_detail::Wide<T>;
  for (int i = 0; i < maxShift; i++) {
    int L = audio_detail::pairCount(n, i, maxShift, method);
    W sum = vecInnerProduct<W, T>(frame, frame + i, L);
    acf[i] = audio_detail::lagValue<U>(sum, method, n - i, "frame2acf");
  }
}

// nsdf[i] = 2*r/m with r the lag-i inner product and m the sum of the squares
// of both stretches; r when m is 0. Methods 1 and 2 are the same.
template <class T, class U>
void frame2nsdf(T* frame, int n, U* nsdf, int maxShift, int method) {
  if (method < 1 || method > 4) audio_detail::endCallWithError("Unknown method for frame2nsdf()!\n");
  audio_detail::checkShift(n, maxShift, method == 4 ? 4 : 1, "frame2nsdf");
  using W = audio_detail::Wide<T>;
  std::vector<W> square(n > 0 ? n : 0);
  for (int j = 0; j < n; j++) square[j] = (W)frame[j] * (W)frame[j];
  for (int i = 0; i < maxShift; i++) {
    int L = audio_detail::pairCount(n, i, maxShift, method);
    W r = vecInnerProduct<W, T>(frame, frame + i, L);
    W m = vecSum(square.data(), L) + vecSum(square.data() + i, L);
    if (m > 0) nsdf[i] = (U)(2.0 * (double)r / (double)m);
    else nsdf[i] = (U)r;
  }
}

// Matrix of per-frame pitch functions, column-major: pfLen rows, one column
// per whole frame. Methods 3 and 4 reverse a frame whose second half deviates
// more from its mean (cAudio::frameFlip); the wave itself is never changed.
template <class T, class U>
void wave2pfMat(T* wave, int waveLen, int frameSize, int overlap, int pfLen, PF_TYPE pfType, int pfMethod,
                U* pfMat) {
  cAudio audio;
  int frameNum = audio.getFrameNum2(waveLen, frameSize, overlap);
  int hop = frameSize - overlap;
  std::vector<T> frame(frameSize);
  for (int i = 0; i < frameNum; i++) {
    const T* x = wave + (size_t)i * hop;
    for (int j = 0; j < frameSize; j++) frame[j] = x[j];
    if (pfMethod != 1 && pfMethod != 2) audio.frameFlip(frame.data(), frameSize);
    U* column = pfMat + (size_t)i * pfLen;
    if (pfType == AMDF) {
      frame2amdf(frame.data(), frameSize, column, pfLen, pfMethod);
    } else if (pfType == ACF) {
      frame2acf(frame.data(), frameSize, column, pfLen, pfMethod, 1);
    } else {
      myExitf("Unknown pfType=%d (line %d of file %s)", (int)pfType, 496, audio_detail::SOURCE);
    }
  }
}

// Pitch (semitones) of the best lag of one pitch function within
// [minPeriod, maxPeriod] and, when clarity is not null, the frame's clarity.
// The lag range is kept within lags 1 .. pfLen-1.
template <class T>
T pf2pitchClarity(T* pf, int pfLen, PTPARAM& prm, T* clarity) {
  cAudio audio;
  const float s = std::is_integral<T>::value ? 1024.0f : 1.0f;
  int minPeriod = prm.minPeriod < 1 ? 1 : prm.minPeriod;
  int maxPeriod = prm.maxPeriod > pfLen - 1 ? pfLen - 1 : prm.maxPeriod;
  if (prm.pfType == ACF) {
    // 1. where the function starts to rise again
    int start = minPeriod;
    for (int i = minPeriod; i <= pfLen - 2; i++)
      if (pf[i + 1] > pf[i]) {
        start = i;
        break;
      }
    // 2. nothing to search
    if (start > maxPeriod) {
      if (clarity) *clarity = 0;
      return 0;
    }
    // 3. the peak
    int offset;
    T peak = vecMax(pf + start, maxPeriod - start + 1, offset);
    int lag = start + offset;
    // 4. its pitch
    T result = (T)(audio.freq2pitch((float)prm.fs / (float)lag) * s);
    // 5. clarity
    if (clarity) {
      if (peak < 0) peak = 0;
      if (pf[0] == 0) {
        *clarity = 0;
      } else {
        *clarity = (T)(((float)peak * s) / (double)pf[0]);
        if (*clarity > s) *clarity = 0;
      }
    }
    return result;
  } else if (prm.pfType == AMDF) {
    // 1. where the function starts to fall
    int start = minPeriod;
    for (int i = minPeriod; i <= pfLen - 2; i++)
      if (pf[i] > pf[i + 1]) {
        start = i;
        break;
      }
    // 2. nothing to search
    if (start > maxPeriod) {
      if (clarity) *clarity = 0;
      return 0;
    }
    // 3. the dip and its pitch
    int offset;
    T low = vecMin(pf + start, maxPeriod - start + 1, offset);
    int lag = start + offset;
    T result = (T)(audio.freq2pitch((float)prm.fs / (float)lag) * s);
    // 4. clarity
    if (clarity) {
      T high = vecMax(pf + start, maxPeriod - start + 1);
      if (high == 0) *clarity = 0;
      else *clarity = (T)((1 - (float)low / high) * s);
    }
    return result;
  }
  myExitf("Unknown ptParam.pfType=%d (line %d of file %s)", (int)prm.pfType, 553, audio_detail::SOURCE);
}

#endif
