// Histogram-of-oriented-gradients descriptor of a grey or colour image:
// gradient orientations binned per square cell by trilinear interpolation,
// then overlapping blocks of cells normalised, clipped and normalised again.
#ifndef VOXKIT_HOG_H
#define VOXKIT_HOG_H

#include <cstdint>

// Parameters by position, with their defaults.
enum { HOG_BINS, HOG_CELL, HOG_BLOCK, HOG_SIGNED, HOG_CLIP, HOG_PARAM_COUNT };
const double hogDefaults[HOG_PARAM_COUNT] = {9, 8, 2, 0, 0.2};

// Most doubles in the histogram or in the descriptor (2 GiB each).
const double hogMaxValues = 268435456.0;

// Sizes that follow from the parameters and the image size. The counts are
// doubles so that absurd parameters give comparable sizes instead of
// overflowing; the int members hold the same values once fits is true.
struct HogLayout {
  double cellsR, cellsC;          // real cells down the rows and across the columns
  double blocksR, blocksC;        // block positions per direction, at least 0
  double histLength, outLength;   // (cellsR + 2) x (cellsC + 2) x bins; descriptor length
  bool fits;                      // both lengths within hogMaxValues
  int binCount, blockSize;
  int cellCols, blockRows, blockCols;
  bool signedRange;               // orientation flag truncates to 1: angles over 2 pi
};

// params: finite, the bin count at least 1 after truncation, the cell size
// above 0, the block size above 0.
HogLayout hogLayout(const double* params, int rows, int cols);

// The descriptor of a rows x cols image (dims[0], dims[1]), three such
// planes when grayscale is 0, into out (hogLayout(...).outLength zeros).
// Does nothing when the layout does not fit.
void HoG(const double* image, const double* params, const int* dims, double* out,
         unsigned grayscale);

#endif
