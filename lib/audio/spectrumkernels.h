// SIMD kernels of the frame-matrix spectrum and of the spectrogram: the
// frames transformed side by side, one frame per SIMD lane. Each lane runs the
// operations of fftComplex (fft.h) in the same order, so every magnitude has
// the bits of the one-frame-at-a-time loop on every SIMD target; the best
// target the machine runs is chosen at the first call. Part of the audio
// library (used by spectrum.cpp).
#ifndef VOXKIT_AUDIO_SPECTRUMKERNELS_H
#define VOXKIT_AUDIO_SPECTRUMKERNELS_H

#include "utility.h"

namespace spectrumkernels {

// Longest frame transformed on lanes: the work arrays of one batch (two
// floats per sample and lane, 4 MB on 16 lanes) stay small beside the
// output; longer frames take fftComplex one at a time.
const int kLaneFftMax = 1 << 15;

// For each of the count columns k of frames (N rows, N a power of two from 2
// to kLaneFftMax, factors for N points): re[i] = (float)frames[k*N + i],
// times window[i] unless window is null, im[i] = 0, the float fftComplex,
// and out[k*N + i] = sqrt(re^2 + im^2) in double, for every bin i. Returns
// the number of leading frames done: a last batch that would leave most
// lanes idle is left to the caller's one-frame loop.
int frameMagnitudes(const double* frames, int N, int count, const float* window, const FftFactors<float>& factors,
                    double* out);

// Longest padded frame of the spectrogram transformed on lanes (two doubles
// per sample and lane, 2 MB on 8 lanes); longer ones take fftComplex one
// frame at a time.
const int kLaneSpectrogramMax = 1 << 14;

// The spectrogram's transforms on lanes (N a power of two from 2 to
// kLaneSpectrogramMax, 1 <= frameSize <= N, factors for N points): for each of
// the count frames k, re[i] = wave[k*hop + i] for i < frameSize, times
// window[i] unless window is null, 0 beyond, im[i] = 0, the double
// fftComplex, and out[k*(N/2 + 1) + i] = sqrt(re^2 + im^2) for i <= N/2.
// Returns the number of leading frames done, as frameMagnitudes.
int spectrogramMagnitudes(const double* wave, size_t hop, int frameSize, int count, const double* window, int N,
                          const FftFactors<double>& factors, double* out);

// What the SIMD kernels read (spectrumkernels.cpp).
struct FrameArgs {
  const double* frames;
  int N, count;
  const float* window;  // or null
  const FftFactors<float>* factors;
  const int* reverse;   // bit reversal of 0 .. N-1
  double* out;
};

struct SpectrogramArgs {
  const double* wave;
  size_t hop;
  int frameSize, count;
  const double* window;  // or null
  int N;
  const FftFactors<double>* factors;
  const int* reverse;  // bit reversal of 0 .. N-1
  double* out;
};

}  // namespace spectrumkernels

#endif
