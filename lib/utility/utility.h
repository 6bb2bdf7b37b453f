// Utility library, one header per topic:
//   fatal.h       fatal-error path, row-pointer matrices, system routines
//   vectors.h     vector statistics, distances, packing and rounding
//   medians.h     medians, sorting and the median filter
//   lookup.h      range search, local extrema and table look-up
//   fft.h         complex FFT
//   fftlanes-inl.h  its butterflies on SIMD vectors, for per-target kernels
//   runs.h        runs of positive elements and greedy set cover
//   scaling.h     linear scaling of pitch vectors and resampling
//   fileio.h      files, tables, key=value files, XOR encoding
//   stringutil.h  strings and string vectors
//   largebuffer.h large uninitialised arrays (huge pages where offered)
//   riffchunks.h  chunks after an empty RIFF "data" chunk (header-only, host-free)
// Callers include this header.
#ifndef VOXKIT_UTILITY_H
#define VOXKIT_UTILITY_H

#include "fatal.h"
#include "vectors.h"
#include "medians.h"
#include "lookup.h"
#include "fft.h"
#include "runs.h"
#include "scaling.h"
#include "fileio.h"
#include "stringutil.h"
#include "largebuffer.h"
#include "riffchunks.h"

#endif
