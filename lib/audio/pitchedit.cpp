// Pitch-vector editing: range limit, voiced stretch, interpolation, compact
// integer pitch vectors, and the whole road from samples to such a vector.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "audio.h"

using audio_detail::SOURCE;

namespace {

// Range limit, voiced stretch and the compact vector: pitch x 10, truncated,
// from the first to the last pitch left. pitch is changed.
void compactPitch(double* pitch, int n, float upper, int*& out, int& outLen) {
  cAudio audio;
  int begin, end;
  audio.limitPitch(pitch, n, 34, upper);
  audio.trimPitch(pitch, n, begin, end);
  outLen = end - begin + 1;
  out = (int*)std::malloc(sizeof(int) * (outLen > 0 ? outLen : 1));
  if (out == NULL) myExitf("Out of memory for %d pitch values (line %d of file %s)", outLen, __LINE__, SOURCE);
  for (int i = 0; i < outLen; i++) out[i] = (int)pitch[begin + i] * 10;
}

// Tracker frames that lie in a speech segment of the volume-and-difference
// detector.
std::vector<char> hodSpeechFrames(int* wave, int len, int fs, const PTPARAM& prm, int frameNum) {
  cAudio audio;
  EPDPARAM epd;
  audio.epdParamSet(fs, epd);
  int segmentNum = 0;
  SEGMENT* segment = audio.epdByVolHod(wave, len, fs, epd, &segmentNum);
  std::vector<char> marked(frameNum, 0);
  for (int k = 0; k < segmentNum; k++)
    for (int i = segment[k].begin; i <= segment[k].end; i++) {
      const int s = audio.frame2sampleIndex(i, epd.frameSize, epd.overlap);
      const int f = audio.sample2frameIndex(s, prm.frameSize, prm.overlap);
      if (f >= 0 && f < frameNum) marked[f] = 1;
    }
  std::free(segment);
  return marked;
}

void clearUnmarked(std::vector<double>& pitch, const std::vector<char>& marked) {
  for (size_t i = 0; i < pitch.size(); i++)
    if (!marked[i]) pitch[i] = 0;
}

}  // namespace

void cAudio::limitPitch(double* pitch, int n, float lower, float upper) {
  // NaN is out of every range
  for (int i = 0; i < n; i++)
    if (pitch[i] != 0 && !(pitch[i] >= lower && pitch[i] <= upper)) pitch[i] = 0;
}

void cAudio::trimPitch(double* pitch, int n, int& begin, int& end) {
  begin = 0;
  while (begin < n && pitch[begin] == 0) begin++;
  end = n - 1;
  while (end > begin && pitch[end] == 0) end--;
}

double cAudio::interp4pitchPeriod(double* time, int n, double* pitch, double t) {
  if (n < 1) myExitf("interp4pitchPeriod: no pitch to interpolate, n=%d (line %d of file %s)", n, __LINE__, SOURCE);
  // 1. times not above t
  const int k = sortedSlotLookup(time, n, t);
  // 2. before the first or from the last time on
  if (k == 0) return pitch[0];
  if (k == n) return pitch[n - 1];
  // 3. linear between two pitches, else the nearer value (a tie takes the right)
  const double a = pitch[k - 1], b = pitch[k];
  const double dl = t - time[k - 1], dr = time[k] - t;
  if (a != 0 && b != 0) return (a * dr + b * dl) / (dr + dl);
  return dr > dl ? a : b;
}

bool cAudio::bModifyPV(const std::vector<double>& pitch, int*& out, int& outLen) {
  std::vector<double> copy(pitch);
  compactPitch(copy.data(), audio_detail::waveLength(copy.size(), "bModifyPV"), 80, out, outLen);
  return true;
}

namespace audio_detail {

std::vector<double> gatedPitchAt8k(const std::vector<short>& wave, int fs, int nbits) {
  cAudio audio;
  const int fs8k = 8000;
  if (fs <= 0) myExitf("bGetPitch: fs=%d must be positive (line %d of file %s)", fs, __LINE__, SOURCE);
  if (nbits != 8 && nbits != 16)
    myExitf("bGetPitch: nbits=%d must be 8 or 16 (line %d of file %s)", nbits, __LINE__, SOURCE);
  // 1. samples as ints
  int n = waveLength(wave.size(), "bGetPitch");
  std::vector<int> x(wave.begin(), wave.end());
  // 2. to 8000 Hz
  if (fs != fs8k) {
    mexPrintf("fs=%d ===> Resample to have fs=%d\n", fs, fs8k);
    const long long len = waveResampleLength(n, fs, fs8k);
    if (len > INT_MAX)
      myExitf("bGetPitch: %d samples at fs=%d give %lld samples at %d Hz, more than %d (line %d of file %s)", n, fs,
              len, fs8k, INT_MAX, __LINE__, SOURCE);
    std::vector<int> y(len);
    audio.waveResample(x.data(), n, fs, fs8k, y.data(), (int)len);
    x.swap(y);
    n = (int)len;
  }
  // 3. to 8-bit range
  if (nbits == 16) {
    mexPrintf("nbits=%d ===> Convert from nbits=16 to 8!\n", nbits);
    for (int& s : x) s /= 256;
    nbits = 8;
  }
  // 4. tracker parameters with tuned weights
  PTPARAM prm;
  audio.ptParamSet(&prm, fs8k, nbits, ACF, NULL);
  prm.pfWeight = 1;
  prm.indexDiffWeight = 200;
  const int frameNum = audio.getFrameNum2(n, prm.frameSize, prm.overlap);
  needWholeFrame(frameNum, n, prm.frameSize, "bGetPitch");
  // 5. first stage
  std::vector<double> pitch(frameNum, 0.0);
  ptByDpOverPf(x.data(), n, prm, pitch.data(), NULL, NULL, NULL);
  // 6. voicing mask
  const std::vector<char> marked = hodSpeechFrames(x.data(), n, fs8k, prm, frameNum);
  // 7. range around the median of the voiced frames; none: no second stage
  clearUnmarked(pitch, marked);
  const int voicedNum = packNonZeroElement(pitch.data(), frameNum);
  if (voicedNum == 0) return pitch;
  const double m = vecMedian(pitch.data(), voicedNum);
  prm.minPitch = (float)(m - 0.5 * prm.pitchRangeMax);
  prm.maxPitch = (float)(m + 0.5 * prm.pitchRangeMax);
  // 8. second stage
  std::fill(pitch.begin(), pitch.end(), 0.0);
  ptByDpOverPf(x.data(), n, prm, pitch.data(), NULL, NULL, NULL);
  clearUnmarked(pitch, marked);
  return pitch;
}

}  // namespace audio_detail

bool cAudio::bGetPitch(const std::vector<short>& wave, int*& out, int& outLen, int fs, int nbits) {
  // 1 to 8. gated pitch of every frame at 8000 Hz
  std::vector<double> pitch = audio_detail::gatedPitchAt8k(wave, fs, nbits);
  // 9. range limit and the compact vector
  compactPitch(pitch.data(), (int)pitch.size(), 90, out, outLen);
  return true;
}
