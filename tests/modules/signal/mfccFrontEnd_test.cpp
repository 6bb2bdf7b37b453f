// The block-by-block MFCC front end against the plain one that holds every
// step for the whole signal: the same bits, NaN and Inf included.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "audio.h"
#include "mfccFrontEnd.h"
#include "sameBits.h"
#include "simdTargets.h"

namespace {

// n samples of speech-like integers, with special values when asked.
std::vector<double> wave(int n, bool special, unsigned seed) {
  std::mt19937 gen(seed);
  std::normal_distribution<double> noise(0, 2000);
  std::vector<double> y(n);
  for (int i = 0; i < n; i++) y[i] = std::round(noise(gen) + 3000 * std::sin(0.2356 * i));
  if (special && n > 0) {
    const double inf = std::numeric_limits<double>::infinity();
    for (int i = n / 3; i < n / 3 + n / 5; i++) y[i] = 0;  // silence: -Inf energies
    y[n / 2] = std::numeric_limits<double>::quiet_NaN();
    y[(2 * n) / 3] = inf;
    y[n - 1] = -inf;
    y[0] = -0.0;
  }
  return y;
}

std::string describe(const MFCCPARAM& mp, int n) {
  return "frameSize " + std::to_string(mp.frameSize) + ", overlap " + std::to_string(mp.overlap) + ", tbfNum " +
         std::to_string(mp.tbfNum) + ", cepsNum " + std::to_string(mp.cepsNum) + ", useEnergy " +
         std::to_string(mp.useEnergy) + ", useDelta " + std::to_string(mp.useDelta) + ", " + std::to_string(n) +
         " samples";
}

}  // namespace

TEST(MfccFrontEnd, BlocksGiveThePlainBits) {
  struct Shape { int frameSize, overlap, tbfNum; };
  const Shape shapes[] = {
      {256, 128, 20},   // the usual frames: many per block
      {256, 0, 20},     // no overlap
      {128, 127, 16},   // hop of one sample
      {512, 300, 20},   // hop not dividing the frame
      {4096, 1024, 20}, // four frames per block
      {16384, 8192, 3},  // one frame per block
  };
  struct Features { int tbfNum, cepsNum, useEnergy, useDelta; };
  const Features features[] = {
      {0, 12, 1, 1}, {0, 12, 0, 0}, {0, 12, 1, 0}, {0, 0, 1, 1}, {0, 0, 0, 1}, {5, 45, 0, 1}, {1, 3, 1, 1},
  };
  forEachSimdTarget([&](const std::string& target) {
    cAudio audio;
    for (const Shape& s : shapes)
      for (const Features& f : features) {
        MFCCPARAM mp{s.frameSize, s.overlap, f.tbfNum > 0 ? f.tbfNum : s.tbfNum, f.cepsNum, f.useEnergy, f.useDelta};
        if (mfccBandTable[mp.tbfNum - 1].right > mp.frameSize) continue;
        const int hop = mp.frameSize - mp.overlap;
        // 0 to 5 frames (the deltas' neighbours cut at both ends), a length
        // ending inside a frame, and a few blocks of frames
        std::vector<int> lengths = {0, 1, hop, hop + 1, 2 * hop, 3 * hop - 1, 4 * hop, 5 * hop};
        if (mp.frameSize <= 512) lengths.push_back(std::min(20000 / hop, 300) * hop + hop / 2);
        if (mp.frameSize == 4096) lengths.push_back(9 * hop + 1);
        for (int n : lengths)
          for (bool special : {false, true}) {
            const std::vector<double> y = wave(n, special, 7 + n);
            const size_t cells = static_cast<size_t>(mfccRows(mp)) * audio.getFrameNum(n, mp.frameSize, mp.overlap);
            std::vector<double> got(cells, -1.0), want(cells, -2.0);
            mfccWave2features(y.data(), n, mp, got.data());
            mfccWave2featuresPlain(y.data(), n, mp, want.data());
            ASSERT_TRUE(sameBits(got, want)) << target << ": " << describe(mp, n) << (special ? ", special values" : "")
                                             << ", first difference at " << firstDifference(got, want);
          }
      }
  });
}
