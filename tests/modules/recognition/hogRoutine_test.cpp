// HoG on every small shape and on the sizes where rounding or a NaN pixel
// would carry an index past the histogram, under AddressSanitizer: the
// descriptor buffer is exactly as long as the layout says.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "hog.h"

namespace {

std::vector<double> hog(const std::vector<double>& image, int rows, int cols, bool colour,
                        const std::vector<double>& params) {
  const HogLayout layout = hogLayout(params.data(), rows, cols);
  EXPECT_TRUE(layout.fits);
  std::vector<double> out(static_cast<size_t>(layout.outLength), 0.0);
  const int dims[2] = {rows, cols};
  HoG(image.data(), params.data(), dims, out.data(), colour ? 0 : 1);
  return out;
}

TEST(HoG, StaysWithinItsBuffersOnSmallShapes) {
  std::mt19937 rng(130);
  std::uniform_real_distribution<double> u(-1, 1);
  for (int rows : {2, 3, 5, 8, 9, 17})
    for (int cols : {2, 4, 7, 16})
      for (double cell : {0.6, 1.0, 3.3, 8.0, 40.0})
        for (double block : {1.0, 2.0, 3.0})
          for (int planes : {1, 3}) {
            std::vector<double> image(static_cast<size_t>(rows) * cols * planes);
            for (double& p : image) p = u(rng);
            const std::vector<double> out =
                hog(image, rows, cols, planes == 3, {5, cell, block, 1, 0.2});
            // Unit-norm blocks (a cell below 1 gives negative weights).
            for (double v : out) ASSERT_LE(std::fabs(v), 1 + 1e-6) << rows << "x" << cols;
          }
}

TEST(HoG, BinIndexStaysWithinTheBins) {
  // An angle of exactly pi: with this many bins, t / binSize + 0.5 rounds
  // to binCount + 1. Pixels (0,0) and (1,0) have gr = -0 and gc = -1.
  const double bins = 10517128;
  const float P = static_cast<float>(M_PI);
  ASSERT_GT(std::floor(P / static_cast<double>(P / static_cast<float>(bins)) + 0.5), bins);
  hog({0, 0, -1, -1}, 2, 2, false, {bins, 8, 1, 0, 0.2});
}

TEST(HoG, NaNPixelStaysWithinTheBins) {
  std::vector<double> image(16 * 16, 1.0);
  image[37] = std::numeric_limits<double>::quiet_NaN();
  for (double v : hog(image, 16, 16, false, {9, 8, 2, 0, 0.2})) ASSERT_FALSE(std::isnan(v));
}

}  // namespace
