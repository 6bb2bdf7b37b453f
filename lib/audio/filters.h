// Resampling, filtering and echo of cAudio (waveResample, filter, waveEcho).
#ifndef VOXKIT_FILTERS_H
#define VOXKIT_FILTERS_H

// Samples of n samples at fs1 resampled to fs2 with both ends kept:
// fs2 * (n - 1) / fs1 + 1 (integer division), 0 for no samples. The largest
// outLen that waveResample takes; computed in 64 bits (fs1, fs2 >= 1).
long long waveResampleLength(long long n, long long fs1, long long fs2);

#endif
