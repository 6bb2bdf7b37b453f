// Magnitude spectra of cAudio (absSpectrogram, absFft4frameMat) and what
// their callers check first.
#ifndef VOXKIT_SPECTRUM_H
#define VOXKIT_SPECTRUM_H

// A power of two from 2 to 2^30: a length the complex FFT runs over without
// padding past the caller's arrays.
bool isFftLength(long long n);

// Weight i of the Hamming window of L samples, 0.54 - 0.46 cos(2 pi i / (L - 1));
// a window of one sample has the weight 0.08.
double hammingWeight(int i, int L);

#endif
