// Audio analysis library: the parameter records and class cAudio (framing,
// frame features, pitch-tracking parameters, end-point detection). The
// templates and free routines of each topic live in a header of their own,
// included at the end:
//   framing.h        frame features (volume, high-order differences)
//   pitchfunction.h  pitch functions of a frame, their matrix, pitch and clarity
//   pitchtrack.h     candidates and the dynamic-programming pitch tracker
//   volumecheck.h    volume checks and voicing, with their records
//   pitchedit.h      pitch-vector editing
// (the last two, like spectrum.h, synthesis.h and filters.h, before the class).
// Callers include this header. The SIMD kernels of the tracker
// (pitchkernels.h) and of the frame-matrix spectrum (spectrumkernels.h) serve
// pitchtrack.cpp and spectrum.cpp alone.
#ifndef VOXKIT_AUDIO_H
#define VOXKIT_AUDIO_H

#include <limits>
#include <type_traits>

#include "hostio.h"
#include "utility.h"
#include "spectrum.h"
#include "synthesis.h"
#include "filters.h"
#include "volumecheck.h"
#include "pitchedit.h"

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
  // The same over v rounded to ints (myRound), the sums as doubles.
  void localAverage(const double* v, int n, double* out);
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

  // Spectra (spectrum.h): magnitudes of windowed, zero-padded frames.
  // frameSize and paddedSize are FFT lengths (isFftLength); out has
  // paddedSize/2 + 1 rows per whole frame.
  void absSpectrogram(double* wave, int len, int frameSize, int overlap, int paddedSize, int useHammingWin,
                      double* out);
  // All frameSize bins of each column, FFT in single precision.
  void absFft4frameMat(double* frames, int frameSize, int frameNum, int useHammingWin, double* out);
  // Tone synthesis (synthesis.h): whole periods of 0.8 sin per frame or note.
  void pitch2wave(double* pitch, int n, double pitchRate, int fs, double* out, int outLen);
  void note2wave(double* notePitch, int n, double* noteDuration, int fs, double* out, int outLen);
  // note: noteLen elements, pitch and duration interleaved (noteLen/2 notes).
  void note2pv(double* note, int noteLen, double timeStep, double* pv, int pvLen);
  // Resampling, filtering and echo (filters.h).
  void waveResample(int* in, int n, int fs1, int fs2, int* out, int outLen);
  // The same over in rounded to ints (myRound), the results as doubles.
  void waveResample(const double* in, int n, int fs1, int fs2, double* out, int outLen);
  void filter(double* b, int nb, double* a, int na, double* x, int n);
  void waveEcho(double* in, int n, int fs, double delay, double gain, double* out);
  void waveEcho(int* in, int n, int fs, double delay, double gain, int* out);

  // Volume checks and voicing (volumecheck.h). A wave without a whole frame
  // is refused.
  // True when even the loudest frame stays below the threshold; nbits 8 or 16.
  bool isWaveSilence(const std::vector<short>& wave, int fs, int nbits, int threshold);
  // 0 acceptable, 1 too quiet, 2 too noisy, 3 saturated; frames of 320
  // samples, parameters from prmFile (defaults for NULL or "").
  int waveVolumeCheck(int* wave, int len, const char* prmFile);
  void volCheckPrmRead(const char* prmFile, VOL_CHECK_PRM* prm);
  void volCheckPrmPrint(VOL_CHECK_PRM* prm);
  // Also writes its thresholds to "volTh1.txt" and "volTh2.txt" in the
  // current folder; fs is not used. Nothing happens for n < 1.
  void volume2voiced(int* volume, int n, int fs, epdStruct* epd, int* voiced);
  // The frame (of the first half) of the sharpest change in power spectrum;
  // frameSize up to 512, at least 3 whole frames.
  int uvCut(int* wave, int len, int frameSize, int overlap);
  // Pitch-vector editing (pitchedit.h); pitch in semitones, 0 for none.
  void limitPitch(double* pitch, int n, float lower, float upper);
  // begin: first non-zero pitch (n when none); end: last, never below begin.
  void trimPitch(double* pitch, int n, int& begin, int& end);
  double interp4pitchPeriod(double* time, int n, double* pitch, double t);
  // out (malloc, never NULL, caller frees): the integer part of each pitch
  // x 10 (62.7 gives 620), from the first to the last pitch within 34 .. 80
  // (bModifyPV) or 34 .. 90 (bGetPitch); others inside become 0.
  bool bModifyPV(const std::vector<double>& pitch, int*& out, int& outLen);
  bool bGetPitch(const std::vector<short>& wave, int*& out, int& outLen, int fs, int nbits);
};

// ---------------------------------------------------------------------------
// Helpers shared by the templates
// ---------------------------------------------------------------------------

namespace audio_detail {

extern const char* const SOURCE;  // "lib/audio/audio", the path named in messages

// The host's error exit (fatal.h), under the name the templates use.
using utility_detail::endCallWithError;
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
      myExitf("%s: the sum %lld exceeds the range of the result type (line %d of file %s)", who, sum, 177,
              SOURCE);
  }
  return static_cast<U>(sum);
}

}  // namespace audio_detail

// ---------------------------------------------------------------------------
// Topics, each in a header of its own beside the source that implements it
// ---------------------------------------------------------------------------

#include "framing.h"
#include "pitchfunction.h"
#include "pitchtrack.h"

#endif
