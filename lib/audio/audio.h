// Audio analysis library: class cAudio (framing, frame features, pitch-tracking
// parameters, end-point detection), the parameter records and the pitch
// templates (pitch functions, clarity, candidates, dynamic-programming tracker).
#ifndef VOXKIT_AUDIO_H
#define VOXKIT_AUDIO_H

#include <climits>
#include <limits>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <type_traits>
#include <vector>

#include "hostio.h"
#include "utility.h"

// ---------------------------------------------------------------------------
// Records
// ---------------------------------------------------------------------------

// Pitch function of the tracker.
enum PF_TYPE : int { AMDF = 0, ACF = 1 };

// Pitch-tracking parameters; filled by cAudio::ptParamSet.
struct PTPARAM {
  int fs;                       // sample rate in Hz
  int nbits;                    // bits per sample
  PF_TYPE pfType;               // pitch function
  int frameSize;                // samples per frame
  int overlap;                  // samples shared by neighbouring frames
  int pfLen;                    // pitch-function length (lags 0 .. pfLen-1)
  int ppcNum;                   // number of pitch-period candidates
  float minPitch;               // lowest pitch of the search, semitones
  float maxPitch;               // highest pitch of the search, semitones
  float pitchRangeMax;          // width of the second pass around the median pitch
  float pitchDiffMax;           // largest pitch jump, semitones
  float maxMedianPitchDiff;     // largest distance from the median pitch
  int dpMethod;                 // transition cost: 1 lag difference, 2 pitch difference
  int dpPosDiffOrder;           // 1 absolute value, 2 square
  int dpUseLocalOptim;          // 1: candidates are local optima; other: every lag
  float pfWeight;               // weight of the pitch-function value
  float indexDiffWeight;        // weight of the transition cost
  int useVolThreshold;          // gate frames by volume end points
  int useClarityThreshold;      // gate frames by clarity
  float clarityRatio;           // fraction of the largest clarity
  int medianFilterOrder;        // median filter over the contour; <= 2: none
  int cutLeadingTrailingZero;   // cut leading and trailing zero pitch
  float maxAmdfLocalMinCount;
  float minAmdfRange;
  unsigned char halfOfFs;
  unsigned char halfOfNbits;
  int frameRate;                // frames per second
  int minPeriod;                // smallest plausible period in lags (set by the tracker)
  int maxPeriod;                // largest plausible period in lags (set by the tracker)
  int pfWeightedByClarity;      // scale each pitch function by its clarity
  int useParabolicFit;          // carried for the pitch-tracking module
};

// End-point-detection parameters; filled by cAudio::epdParamSet.
struct EPDPARAM {
  int frameSize;
  int overlap;
  int volRatio;
  int vhRatio;
  int diffOrder;
  float volWeight;
  int extendNum;
  float minSegment;             // seconds
  float maxSilBetweenWord;      // seconds
  float minLastWordDuration;    // seconds
};

// One pitch-period candidate.
struct PPCITEM {
  int period;                   // lag
  double pfValue;               // pitch-function value at that lag
  int prevIndex;                // best predecessor in the previous frame, -1 in the first
  double totalDist;             // score of the best path ending here
};

// Candidate list of one frame.
struct STRUCT_A {
  int ppcLen;
  int bestPeriod;               // chosen lag, -1 when none
  PPCITEM* ppc;                 // ppcLen items (malloc)
};

// ---------------------------------------------------------------------------
// class cAudio
// ---------------------------------------------------------------------------

class cAudio {
 public:
  // Framing and frame features
  int getFrameNum2(int waveLen, int frameSize, int overlap);
  long long getFrameNum2WithGaps(long long waveLen, long long frameSize, long long overlap);
  int getFrameNum(int waveLen, int frameSize, int overlap);
  void buffer2(int waveLen, int frameSize, int overlap, int* frameStart);
  void bufferXXX(const int* wave, int waveLen, int frameSize, int overlap, int* out);
  int frame2sampleIndex(int frameIndex, int frameSize, int overlap);
  int sample2frameIndex(int sampleIndex, int frameSize, int overlap);
  int myRound2(float x);
  int intDiv(int a, int b);
  void localAverage(int* v, int n);
  void localAverage(const int* v, int n, long long* out);  // sums in 64 bits
  void packCharIndex(double* v, int n);
  void hammingWindowing(float* frame, int n);
  void frameFlip(int* frame, int n);
  void frameFlip(float* frame, int n);
  void frameFlip(double* frame, int n);
  void wave2zcr(int* wave, int waveLen, int frameSize, int overlap, int* zcr);
  [[noreturn]] void showErrorMsg(const char* msg);
  void** matCreate(int rows, int cols, int elemSize);

  // Pitch-tracking parameters
  void ptParamSet(PTPARAM* prm, int fs, int nbits, PF_TYPE pfType, const char* prmFile);
  void ptParamSet(PTPARAM* prm, float frameRate, int fs, int nbits, PF_TYPE pfType);
  void ptParamRead(const char* prmFile, PTPARAM* prm);
  void ptParamWrite(PTPARAM* prm, const char* prmFile);
  void ptParamPrint(PTPARAM* prm);

  // Pitch scale: 69 is 440 Hz, 0 for no pitch
  float pitch2freq(float pitch);
  float freq2pitch(float freq);
  void printA(STRUCT_A* A, int frameNum);

  // End-point detection by volume
  void epdParamSet(int fs, EPDPARAM& prm);
  void epdParamPrint(EPDPARAM& prm);
  SEGMENT* epdByVol(int* wave, int len, int fs, EPDPARAM& prm, int* count);
  SEGMENT* epdByVolHod(int* wave, int len, int fs, EPDPARAM& prm, int* count);
  void wave2ashod(int* wave, int len, int frameSize, int overlap, int* ashod, int diffOrder);
  // Writes at most cap alternating begin/end frame indices; returns the number written.
  int epdByVol2(int* wave, int len, int fs, int* out, int cap);
  // Every begin/end frame index, in a malloc'ed array (never NULL) that the
  // caller frees; *count receives their number.
  int* epdByVol2(int* wave, int len, int fs, int* count);
  // begin and end are -1 when the wave holds no whole frame.
  void epdByVolZcr(int* wave, int len, int fs, int* begin, int* end);
  int getVolumeThreshold(int* volume, int len, int count, int divisor);
  void segmentPrint(SEGMENT* seg, int count);

  // Character, sentence and handset end points (the wave is changed in place)
  int charEndPointDetect(double* wave, int len, int fs, double* begin, double* end, int maxCount);
  // begin and end are -1 when no character is found.
  void sentenceEndPointDetect(double* wave, int len, int fs, int* begin, int* end);
  // out[0] and out[1] are -1 when no frame is active.
  void endPointDetect4velmora(double* wave, int len, int fs, int nbits, double* out);
};

// ---------------------------------------------------------------------------
// Helpers shared by the templates
// ---------------------------------------------------------------------------

namespace audio_detail {

extern const char* const SOURCE;  // "lib/audio/audio", the path named in messages

// Formats into a 1000-character buffer and hands the text to myExit.
[[noreturn]] void fail(const char* fmt, ...);
// Prints msg through mexPrintf and ends the call with the host's error exit.
[[noreturn]] void endCallWithError(const char* msg);
// Refuses a framing with overlap < 0 or frameSize <= overlap.
void checkFraming(int frameSize, int overlap, const char* who);
// Refuses tracking parameters that cannot be framed or searched: fs <= 0,
// a bad framing, pfLen < 1, or an AMDF pfLen beyond frameSize.
void checkPtParam(const PTPARAM& prm, const char* who);

template <class T>
using Wide = typename std::conditional<std::is_integral<T>::value, long long, double>::type;

// An integral result must hold the exact sum.
template <class U>
U narrow(Wide<U> sum, const char* who) {
  if constexpr (std::is_integral<U>::value) {
    if (sum > std::numeric_limits<U>::max() || sum < std::numeric_limits<U>::min())
      fail("%s: the sum %lld exceeds the range of the result type (line %d of file %s)", who, sum, __LINE__,
           SOURCE);
  }
  return static_cast<U>(sum);
}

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
    fail("%s: maxShift=%d is larger than the frame length n=%d for method 2 (line %d of file %s)", who, maxShift,
         n, __LINE__, SOURCE);
  if (method == 4 && 2 * (long long)maxShift - 1 > n)
    fail("%s: maxShift=%d needs 2*maxShift-1 <= n=%d for method 4 (line %d of file %s)", who, maxShift, n,
         __LINE__, SOURCE);
}

}  // namespace audio_detail

// ---------------------------------------------------------------------------
// Frame features
// ---------------------------------------------------------------------------

// One volume per whole frame. method 1: sum of |x - median|; 2: sum of
// (x - mean)^2; 3: (int)ln of method 2, smallest int for 0. Sums are formed
// in 64 bits; a volume beyond the int range is refused.
template <class T>
void wave2volume(T* wave, int waveLen, int frameSize, int overlap, T* volume, int method) {
  cAudio audio;
  int frameNum = audio.getFrameNum2(waveLen, frameSize, overlap);
  int hop = frameSize - overlap;
  if (method < 1 || method > 3) {
    char msg[1000];
    std::snprintf(msg, sizeof msg, "Unknown volume method=%d (line %d of file %s)", method, 448,
                  audio_detail::SOURCE);
    myExit(msg);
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

// ---------------------------------------------------------------------------
// Pitch functions
// ---------------------------------------------------------------------------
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
      char msg[1000];
      std::snprintf(msg, sizeof msg, "Unknown pfType=%d (line %d of file %s)", (int)pfType, 496,
                    audio_detail::SOURCE);
      myExit(msg);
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
  char msg[1000];
  std::snprintf(msg, sizeof msg, "Unknown ptParam.pfType=%d (line %d of file %s)", (int)prm.pfType, 553,
                audio_detail::SOURCE);
  myExit(msg);
}

// ---------------------------------------------------------------------------
// Pitch tracking by dynamic programming
// ---------------------------------------------------------------------------

// Candidate lags of one pitch function (room for pfLen ints in ppc); returns
// their count. Lag 0 is never a candidate.
template <class T>
int pf2ppc(const T* pf, int pfLen, PTPARAM& prm, int* ppc) {
  cAudio audio;
  // 1. local optima, or every lag
  int count;
  if (prm.dpUseLocalOptim == 1) {
    if (prm.pfType == AMDF) {
      count = vecLocalMin(pf, pfLen, ppc);
    } else if (prm.pfType == ACF) {
      count = vecLocalMax(pf, pfLen, ppc);
    } else {
      char msg[1000];
      std::snprintf(msg, sizeof msg, "Unknown ptParam.pfType=%d (line %d of file %s)", (int)prm.pfType, 694,
                    audio_detail::SOURCE);
      myExit(msg);
    }
  } else {
    count = pfLen > 0 ? pfLen : 0;
    for (int i = 0; i < count; i++) ppc[i] = i;
  }
  // 2. lags outside the plausible range become 0
  int lo = myRound((float)prm.fs / audio.pitch2freq(prm.maxPitch));
  int hi = myRound((float)prm.fs / audio.pitch2freq(prm.minPitch));
  for (int i = 0; i < count; i++)
    if (ppc[i] < lo || ppc[i] > hi) ppc[i] = 0;
  // 3. squeeze out the zeros
  return packNonZeroElement(ppc, count);
}

// Best candidate path over frameNum consecutive candidate lists (each with
// ppcLen > 0): writes bestPeriod of each list and frameNum pitch values.
void A2pitchByDp(STRUCT_A* A, int frameNum, PTPARAM& prm, double* pitch);

// One tracking pass over integer samples; returns the number of valid pitch
// values at the start of pitch. clarity, pfMat and period may be null.
// Writes prm.minPeriod and prm.maxPeriod.
int ptByDpOverPfOnce(int* wave, int waveLen, PTPARAM& prm, double* pitch, double* clarity, double* pfMat,
                     int* period);
// Two passes, the second around the median pitch of the first (skipped when
// the first finds no pitch). Also writes prm.minPitch and prm.maxPitch.
int ptByDpOverPfTwice(int* wave, int waveLen, PTPARAM& prm, double* pitch, double* clarity, double* pfMat,
                      int* period);
// Entry point of the tracker: ptByDpOverPfTwice.
int ptByDpOverPf(int* wave, int waveLen, PTPARAM& prm, double* pitch, double* clarity, double* pfMat,
                 int* period);
// Median of the non-zero values among pitch[0 .. n-1]; 0 when there is none.
double getPitchMedian(double* pitch, int n);

#endif
