// Magnitude spectra: a spectrogram of zero-padded frames in double, and the
// spectra of the columns of a frame matrix in single precision.
#include <cmath>
#include <vector>

#include "audio.h"
#include "spectrumkernels.h"

using audio_detail::SOURCE;

bool isFftLength(long long n) { return n >= 2 && n <= (1LL << 30) && (n & (n - 1)) == 0; }

double hammingWeight(int i, int L) {
  if (L <= 1) return 0.08;  // the formula gives 0/0
  return 0.54 - 0.46 * std::cos(i * 6.28318530717958 / (L - 1));
}

void cAudio::absSpectrogram(double* wave, int len, int frameSize, int overlap, int paddedSize, int useHammingWin,
                            double* out) {
  // 1. The frame must fit the transform, whose length is a power of two.
  if (paddedSize < frameSize) myExitf("Error: frameSize is larger than paddedSize (line %d of file %s)", 1618, SOURCE);
  if (!isFftLength(paddedSize))
    myExitf("absSpectrogram: paddedSize=%d must be a power of two from 2 to 2^30 (line %d of file %s)", paddedSize,
            24, SOURCE);
  // 2. Frame count, work arrays and the window.
  const int frameNum = getFrameNum2(len, frameSize, overlap);
  const size_t hop = (size_t)(frameSize - overlap);
  const size_t rows = (size_t)paddedSize / 2 + 1;
  const FftFactors<double> factors(paddedSize);
  std::vector<double> w;
  if (useHammingWin != 0) {
    w.resize(frameSize);
    for (int i = 0; i < frameSize; i++) w[i] = hammingWeight(i, frameSize);
  }
  // 3. Each frame: windowed, zero-padded, transformed, magnitudes of bins 0 .. paddedSize/2;
  // side by side on SIMD lanes unless the transform is long (or the frames
  // would leave most lanes idle).
  int done = 0;
  if (paddedSize <= spectrumkernels::kLaneSpectrogramMax && frameSize >= 1)
    done = spectrumkernels::spectrogramMagnitudes(wave, hop, frameSize, frameNum, w.empty() ? nullptr : w.data(),
                                                  paddedSize, factors, out);
  std::vector<double> real(done < frameNum ? paddedSize : 0, 0.0), imag(real.size(), 0.0);
  for (int k = done; k < frameNum; k++) {
    const double* x = wave + (size_t)k * hop;
    for (int i = 0; i < frameSize; i++) {
      real[i] = x[i];
      imag[i] = 0;
      if (useHammingWin != 0) real[i] *= w[i];
    }
    for (int i = frameSize; i < paddedSize; i++) real[i] = imag[i] = 0;
    fftComplex(real.data(), imag.data(), paddedSize, factors);
    double* column = out + (size_t)k * rows;
    for (size_t i = 0; i < rows; i++) column[i] = std::sqrt(real[i] * real[i] + imag[i] * imag[i]);
  }
}

void cAudio::absFft4frameMat(double* frames, int frameSize, int frameNum, int useHammingWin, double* out) {
  if (!isFftLength(frameSize))
    myExitf("absFft4frameMat: frameSize=%d must be a power of two from 2 to 2^30 (line %d of file %s)", frameSize,
            53, SOURCE);
  if (frameNum <= 0) return;
  // 1. The float window and the transform's factors.
  std::vector<float> w;
  if (useHammingWin != 0) {
    w.resize(frameSize);
    for (int i = 0; i < frameSize; i++) w[i] = (float)hammingWeight(i, frameSize);
  }
  const float* window = w.empty() ? nullptr : w.data();
  const FftFactors<float> factors(frameSize);
  // 2. Each column: float copy, window, transform, magnitudes of all bins in
  // double; side by side on SIMD lanes unless the frames are long (or would
  // leave most lanes idle).
  int done = 0;
  if (frameSize <= spectrumkernels::kLaneFftMax)
    done = spectrumkernels::frameMagnitudes(frames, frameSize, frameNum, window, factors, out);
  std::vector<float> real(done < frameNum ? frameSize : 0), imag(real.size());
  for (int k = done; k < frameNum; k++) {
    const double* x = frames + (size_t)k * frameSize;
    for (int i = 0; i < frameSize; i++) {
      real[i] = (float)x[i];
      imag[i] = 0;
      if (window != nullptr) real[i] *= window[i];
    }
    fftComplex(real.data(), imag.data(), frameSize, factors);
    double* column = out + (size_t)k * frameSize;
    for (int i = 0; i < frameSize; i++) {
      const double re = real[i], im = imag[i];
      column[i] = std::sqrt(re * re + im * im);
    }
  }
}
