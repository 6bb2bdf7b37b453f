// Recording checks (silence, loudness, noise, clipping), voicing by two
// volume thresholds, and the frame of sharpest spectral change.
#include <climits>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "audio.h"

using audio_detail::needWholeFrame;
using audio_detail::SOURCE;

namespace audio_detail {

int waveLength(size_t n, const char* who) {
  if (n > (size_t)INT_MAX)
    myExitf("%s: a vector of %zu elements is longer than %d (line %d of file %s)", who, n, INT_MAX, __LINE__, SOURCE);
  return (int)n;
}

void needWholeFrame(int frameNum, long long len, int frameSize, const char* who) {
  if (frameNum < 1)
    myExitf("%s: the wave of %lld samples holds no whole frame of %d samples (line %d of file %s)", who, len,
            frameSize, __LINE__, SOURCE);
}

}  // namespace audio_detail

namespace {

const VOL_CHECK_PRM VOL_CHECK_DEFAULTS = {140, 30, 0.95f, 0.005f};

// vmin + (vmax - vmin) / ratio with the ratio truncated to int, in 64 bits.
int volumeThreshold(int vmin, int vmax, double ratio, const char* name) {
  if (!(std::fabs(ratio) >= 1 && std::fabs(ratio) < 2147483648.0))
    myExitf("volume2voiced: %s=%g must truncate to a non-zero int (line %d of file %s)", name, ratio, __LINE__,
            SOURCE);
  long long th = vmin + ((long long)vmax - vmin) / (long long)(int)ratio;
  if (th < INT_MIN || th > INT_MAX)
    myExitf("volume2voiced: the threshold %lld of %s=%g is beyond the int range (line %d of file %s)", th, name,
            ratio, __LINE__, SOURCE);
  return (int)th;
}

void printMember(const char* label, float value, int line) {
  std::cout << label << "=" << value << " (line=" << line << ", file=" << SOURCE << ")" << std::endl;
}

}  // namespace

bool cAudio::isWaveSilence(const std::vector<short>& wave, int fs, int nbits, int threshold) {
  if (nbits != 8 && nbits != 16)
    myExitf("isWaveSilence: nbits=%d must be 8 or 16 (line %d of file %s)", nbits, __LINE__, SOURCE);
  // 1. samples as ints
  const int len = audio_detail::waveLength(wave.size(), "isWaveSilence");
  std::vector<int> x(wave.begin(), wave.end());
  // 2. frames of the pitch-tracking defaults, and the volume threshold
  PTPARAM prm;
  double volTh;
  if (fs == 8000 && nbits == 16) {
    for (int& s : x) s /= 256;
    ptParamSet(&prm, fs, 8, ACF, NULL);
    volTh = (double)threshold * prm.frameSize / 256;
  } else {
    ptParamSet(&prm, fs, nbits, ACF, NULL);
    if (nbits == 8) volTh = (double)threshold * prm.frameSize / 256;
    else volTh = prm.frameSize / 256.0 * threshold * 256;
  }
  // 3. the loudest whole frame
  const int frameNum = getFrameNum2(len, prm.frameSize, prm.overlap);
  needWholeFrame(frameNum, len, prm.frameSize, "isWaveSilence");
  std::vector<int> volume(frameNum);
  wave2volume(x.data(), len, prm.frameSize, prm.overlap, volume.data(), 1);
  const int m = vecMax(volume.data(), frameNum);
  // 4. silence when even that frame stays below the threshold
  return volTh > m;
}

void cAudio::volCheckPrmRead(const char* prmFile, VOL_CHECK_PRM* prm) {
  // 1. no file: the defaults
  if (prmFile == NULL || prmFile[0] == '\0') {
    *prm = VOL_CHECK_DEFAULTS;
    return;
  }
  // 2. the members the file names; the others keep their values
  std::vector<std::string> keys, values;
  keyValuePairRead(prmFile, keys, values);
  for (size_t k = 0; k < keys.size(); k++) {
    const std::string& key = keys[k];
    const float x = (float)std::strtod(values[k].c_str(), NULL);
    if (key == "maxVolTh") prm->maxVolTh = x;
    else if (key == "minVolTh") prm->minVolTh = x;
    else if (key == "satAmpRatio") prm->satAmpRatio = x;
    else if (key == "satSampleCountRatioTh") prm->satSampleCountRatioTh = x;
    // 3. any other key
    else myExitf("Error in parsing %s, unknown key = %s (line %d in %s)", prmFile, key.c_str(), 31, SOURCE);
  }
}

void cAudio::volCheckPrmPrint(VOL_CHECK_PRM* prm) {
  printMember("volCheckPrm->maxVolTh", prm->maxVolTh, 38);
  printMember("volCheckPrm->minVolTh", prm->minVolTh, 39);
  printMember("volCheckPrm->satAmpRatio", prm->satAmpRatio, 40);
  printMember("volCheckPrm->satSampleCountRatioTh", prm->satSampleCountRatioTh, 41);
}

int cAudio::waveVolumeCheck(int* wave, int len, const char* prmFile) {
  // 1. parameters, starting from the defaults
  VOL_CHECK_PRM prm = VOL_CHECK_DEFAULTS;
  volCheckPrmRead(prmFile, &prm);
  // 2. volumes of 320-sample frames with overlap 160
  const int frameSize = 320, overlap = 160;
  const int frameNum = getFrameNum2(len, frameSize, overlap);
  needWholeFrame(frameNum, len, frameSize, "waveVolumeCheck");
  std::vector<int> volume(frameNum);
  wave2volume(wave, len, frameSize, overlap, volume.data(), 1);
  const int vmax = vecMax(volume.data(), frameNum);
  const int vmin = vecMin(volume.data(), frameNum);
  // 3. saturated samples per frame
  const float limit = 32768 * prm.satAmpRatio;
  long long sat = 0;
  for (int i = 0; i < len; i++) {
    if ((float)wave[i] > limit) sat++;
    if ((float)wave[i] < -limit) sat++;
  }
  const long long s = sat / frameNum;
  // 4. status
  if ((float)s > prm.satSampleCountRatioTh) return 3;
  if ((float)vmin > 320 * prm.minVolTh) return 2;
  if (320 * prm.maxVolTh > (float)vmax) return 1;
  return 0;
}

void cAudio::volume2voiced(int* volume, int n, int fs, epdStruct* epd, int* voiced) {
  (void)fs;
  if (n < 1) return;
  // 1. thresholds
  const int vmax = vecMax(volume, n);
  const int vmin = vecMin(volume, n);
  int volTh1 = volumeThreshold(vmin, vmax, epd->volTh1Ratio, "volTh1Ratio");
  int volTh2 = volumeThreshold(vmin, vmax, epd->volTh2Ratio, "volTh2Ratio");
  // 2. side files and trace
  vecWrite(&volTh1, 1, "volTh1.txt");
  vecWrite(&volTh2, 1, "volTh2.txt");
  mexPrintf("volTh1=%d, volTh2=%d, maxVol=%d, minVol=%d\n", volTh1, volTh2, vmax, vmin);
  // 3. cores by the upper threshold
  for (int i = 0; i < n; i++) voiced[i] = volume[i] >= volTh2 ? 1 : 0;
  // 4. each core grown down, then up, while the volume reaches the lower threshold
  audio_detail::growMarkedRuns(volume, n, volTh1, voiced);
}

int cAudio::uvCut(int* wave, int len, int frameSize, int overlap) {
  const int paddedSize = 512, binNum = paddedSize / 2 + 1;
  // 1. the frame must fit the transform
  if (frameSize > paddedSize)
    myExitf("Error: frameSize is larger than paddedSize (line %d of file %s)", 1673, SOURCE);
  // 2. frames, power rows and work arrays
  const int frameNum = getFrameNum2(len, frameSize, overlap);
  if (frameNum < 3)
    myExitf("uvCut: the wave of %d samples holds %d whole frames of %d samples; at least 3 are needed (line %d of "
            "file %s)",
            len, frameNum, frameSize, 171, SOURCE);
  const size_t hop = (size_t)(frameSize - overlap);
  std::vector<float> power((size_t)frameNum * binNum), real(paddedSize), imag(paddedSize), diff(frameNum - 2);
  const FftFactors<float> factors(paddedSize);
  // 3. power spectrum of each Hamming-windowed, zero-padded frame
  for (int k = 0; k < frameNum; k++) {
    const int* x = wave + (size_t)k * hop;
    for (int i = 0; i < frameSize; i++) real[i] = (float)x[i];
    hammingWindowing(real.data(), frameSize);
    for (int i = frameSize; i < paddedSize; i++) real[i] = 0;
    for (int i = 0; i < paddedSize; i++) imag[i] = 0;
    fftComplex(real.data(), imag.data(), paddedSize, factors);
    float* row = power.data() + (size_t)k * binNum;
    for (int i = 0; i < binNum; i++) row[i] = real[i] * real[i] + imag[i] * imag[i];
  }
  // 4. change between frames two apart
  for (int k = 0; k <= frameNum - 3; k++) {
    const float* a = power.data() + (size_t)k * binNum;
    const float* b = a + 2 * (size_t)binNum;
    float sum = 0;
    for (int i = 0; i < binNum; i++) sum += std::fabs(a[i] - b[i]);
    diff[k] = sum;
  }
  // 5. the largest among the first half
  int index;
  vecMax(diff.data(), myRound2((float)((frameNum - 2) * 0.5)), index);
  // 6. the work arrays go with their owners
  return index;
}

namespace audio_detail {

void growMarkedRuns(const int* volume, int n, long long lower, int* marked) {
  if (n < 2) return;
  for (int i = 0; i <= n - 2; i++)
    if (!marked[i] && marked[i + 1])
      for (int j = i; j >= 0 && volume[j] >= lower; j--) marked[j] = 1;
  for (int i = 1; i <= n - 1; i++)
    if (marked[i - 1] && !marked[i])
      for (int j = i; j < n && volume[j] >= lower; j++) marked[j] = 1;
}

}  // namespace audio_detail
