// SIMD targets of the decoder's kernels, chosen at run time by Highway: all
// x86-64 and arm64 targets whose vectors have a fixed size, since the
// kernels keep arrays of vectors. Included before Highway's headers.
#pragma once

#ifndef HWY_DISABLED_TARGETS
#define HWY_DISABLED_TARGETS (HWY_SVE | HWY_SVE2 | HWY_SVE_256 | HWY_SVE2_128 | HWY_RVV)
#endif
