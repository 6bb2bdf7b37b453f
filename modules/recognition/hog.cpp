// Built with -ffp-contract=off: every float and double step rounds as
// written, with no fused multiply-adds.
#include "hog.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace {

const float piSingle = static_cast<float>(M_PI);

// One pixel's gradient and its magnitude.
struct Gradient {
  float gr, gc, m;
};

// Centred differences within one plane; a missing neighbour counts as 0.
Gradient gradientAt(const double* plane, int rows, int cols, int x, int y) {
  auto p = [&](int r, int c) { return plane[r + static_cast<size_t>(c) * rows]; };
  float gc, gr;
  if (y == 0)
    gc = static_cast<float>(p(x, 1));
  else if (y == cols - 1)
    gc = static_cast<float>(-p(x, cols - 2));
  else
    gc = static_cast<float>(p(x, y + 1) - p(x, y - 1));
  if (x == 0)
    gr = static_cast<float>(-p(1, y));
  else if (x == rows - 1)
    gr = static_cast<float>(p(rows - 2, y));
  else
    gr = static_cast<float>(p(x - 1, y) - p(x + 1, y));
  return Gradient{gr, gc, std::sqrt(gr * gr + gc * gc)};
}

// The two cells a pixel coordinate spreads over (padded indices k and k + 1)
// and the share of cell k + 1.
struct Spread {
  int k;
  double f;
};

Spread spreadOver(int x, double cell) {
  Spread s;
  s.k = static_cast<int>(std::floor(x / cell + 0.5));
  const float centre = static_cast<float>((s.k - 0.5) * cell + 0.5);
  const float offset = static_cast<float>(x + 1) - centre;
  s.f = static_cast<double>(offset) / cell;
  return s;
}

// Sum of squares rounded to single precision after every addition; its root.
float singleNorm(const double* v, size_t n) {
  float sum = 0;
  for (size_t i = 0; i < n; i++) sum = static_cast<float>(sum + v[i] * v[i]);
  return std::sqrt(sum);
}

}  // namespace

HogLayout hogLayout(const double* params, int rows, int cols) {
  HogLayout L{};
  const double bins = std::trunc(params[HOG_BINS]);
  const double cell = params[HOG_CELL];
  const double block = std::trunc(params[HOG_BLOCK]);
  L.cellsR = std::ceil(rows / cell - 0.5);
  L.cellsC = std::ceil(cols / cell - 0.5);
  L.blocksR = std::max(0.0, L.cellsR + 1 - block);
  L.blocksC = std::max(0.0, L.cellsC + 1 - block);
  L.histLength = (L.cellsR + 2) * (L.cellsC + 2) * bins;
  L.outLength = L.blocksR * L.blocksC * bins * block * block;
  L.fits = L.histLength <= hogMaxValues && L.outLength <= hogMaxValues;
  L.signedRange = std::trunc(params[HOG_SIGNED]) == 1;
  if (!L.fits) return L;
  L.binCount = static_cast<int>(bins);
  L.cellCols = static_cast<int>(L.cellsC);
  L.blockRows = static_cast<int>(L.blocksR);
  L.blockCols = static_cast<int>(L.blocksC);
  // A block larger than the grid has no position, whatever its size.
  L.blockSize = L.outLength > 0 ? static_cast<int>(block) : 0;
  return L;
}

void HoG(const double* image, const double* params, const int* dims, double* out,
         unsigned grayscale) {
  const int rows = dims[0], cols = dims[1];
  const HogLayout L = hogLayout(params, rows, cols);
  if (!L.fits) return;
  const int binCount = L.binCount;
  const double cell = params[HOG_CELL];
  const double clip = params[HOG_CLIP];
  const float P = L.signedRange ? 2 * piSingle : piSingle;
  const float binSize = P / binCount;
  const size_t planeSize = static_cast<size_t>(rows) * cols;
  const size_t stride = static_cast<size_t>(L.cellCols) + 2;  // padded cells per row
  std::vector<double> hist(static_cast<size_t>(L.histLength), 0.0);
  auto at = [&](int r, int c) { return &hist[(r * stride + c) * binCount]; };

  for (int x = 0; x < rows; x++) {
    for (int y = 0; y < cols; y++) {
      // 1-3. Gradient; for colour, the plane with the strongest one (its
      // angle is the only one needed).
      Gradient g = gradientAt(image, rows, cols, x, y);
      if (!grayscale)
        for (int c = 1; c < 3; c++) {
          const Gradient h = gradientAt(image + c * planeSize, rows, cols, x, y);
          if (h.m > g.m) g = h;
        }
      float t = static_cast<float>(std::atan2(static_cast<double>(g.gr), static_cast<double>(g.gc)));
      // 4.
      if (t < 0) t += P;
      // 5. Orientation bins. The index stays within the bins even where
      // rounding (or a NaN pixel) would carry it past the last one.
      double q = std::floor(t / static_cast<double>(binSize) + 0.5);
      if (!(q <= binCount)) q = binCount;
      const int Q = static_cast<int>(q);
      const int lowerBin = Q <= 0 ? binCount - 1 : Q - 1;
      const int upperBin = Q == binCount ? 0 : Q;
      const float centre = static_cast<float>((Q - 0.5) * binSize);
      const float offset = t - centre;
      const double fo = static_cast<double>(offset) / binSize;
      // 6-7. Cells.
      const Spread r = spreadOver(x, cell);
      const Spread c = spreadOver(y, cell);
      // 8.
      const double rowWeight[2] = {1 - r.f, r.f};
      const double colWeight[2] = {1 - c.f, c.f};
      const int bin[2] = {lowerBin, upperBin};
      const double binWeight[2] = {1 - fo, fo};
      for (int i = 0; i < 2; i++)
        for (int j = 0; j < 2; j++) {
          double* h = at(r.k + i, c.k + j);
          for (int k = 0; k < 2; k++)
            h[bin[k]] += g.m * rowWeight[i] * colWeight[j] * binWeight[k];
        }
    }
  }

  if (L.outLength == 0) return;
  const int bs = L.blockSize;
  const size_t blockLength = static_cast<size_t>(bs) * bs * binCount;
  std::vector<double> block(blockLength);
  double* o = out;
  // 1. Block positions, columns outer.
  for (int c = 1; c <= L.blockCols; c++) {
    for (int r = 1; r <= L.blockRows; r++) {
      double* v = block.data();
      for (int dr = 0; dr < bs; dr++)
        for (int dc = 0; dc < bs; dc++, v += binCount) std::copy_n(at(r + dr, c + dc), binCount, v);
      // 2-3. Normalised and clipped.
      const float norm1 = singleNorm(block.data(), blockLength);
      for (double& b : block) {
        if (norm1 > 0) {
          b = b / norm1;
          if (b > clip) b = clip;
        } else {
          b = 0;
        }
      }
      // 4-5. Normalised again into the output.
      const float norm2 = singleNorm(block.data(), blockLength);
      for (double b : block) *o++ = norm2 > 0 ? b / norm2 : 0;
    }
  }
}
