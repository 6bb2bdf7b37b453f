// Resampling, filtering and echo of cAudio (waveResample, filter, waveEcho).
#ifndef VOXKIT_FILTERS_H
#define VOXKIT_FILTERS_H

// Samples of n samples at fs1 resampled to fs2 with both ends kept:
// fs2 * (n - 1) / fs1 + 1 (integer division), 0 for no samples. The largest
// outLen that waveResample takes; computed in 64 bits (fs1, fs2 >= 1).
long long waveResampleLength(long long n, long long fs1, long long fs2);

// The filter of cAudio::filter from x into y (n samples each, not
// overlapping): y[i] = sum over k = 0 .. min(i, nb - 1) of b[k] x[i-k] minus
// sum over k = 1 .. min(i, na - 1) of a[k] y[i-k], each sum taken in
// increasing k; a[0] is not used. Every SIMD target gives the bits of that
// plain loop.
void filterInto(const double* b, int nb, const double* a, int na, const double* x, double* y, int n);

#endif
