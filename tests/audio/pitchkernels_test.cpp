// SIMD kernels of the pitch tracker against their plain loops, under every
// SIMD target compiled in and supported by this machine.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "pitchkernels.h"
#include "sameBits.h"
#include "simdTargets.h"

namespace {

// The plain lag sums: 64-bit integer sums of products or absolute differences.
std::vector<double> plainLagSums(const std::vector<int>& x, int lags, bool absDiff) {
  // Serves as the reference for both kernels. A lag i pairs x[j] with x[j + i], so it sums n - i
  // terms, and a lag of n or more sums none: with 9 samples and 12 lags, entries 9 to 11 come out
  // as 0.
  const int n = (int)x.size();
  std::vector<double> out(lags, 0.0);
  for (int i = 0; i < lags; i++) {
    long long sum = 0;
    for (int j = 0; j + i < n; j++)
      sum += absDiff ? std::llabs((long long)x[j] - x[j + i]) : (long long)x[j] * x[j + i];
    // The conversion loses nothing while the sum stays below 2^53. The largest case here, 640
    // products of at most 65535 * 65535, reaches about 2.7e12.
    out[i] = (double)sum;
  }
  return out;
}

// Both ends of the range can be drawn, and an amplitude of 0 gives a frame of zeros.
std::vector<int> randomFrame(std::mt19937& rng, int n, int amplitude) {
  std::uniform_int_distribution<int> value(-amplitude, amplitude);
  std::vector<int> x(n);
  for (int& v : x) v = value(rng);
  return x;
}

}  // namespace

TEST(LagSums, EqualThePlainIntegerSums) {
  struct Case { int n, lags, amplitude; const char* why; };
  const Case cases[] = {
      {1, 1, 5, "one sample"},
      {7, 7, 100, "shorter than eight lags"},
      {9, 12, 100, "lags past the frame are 0"},
      {17, 16, 32767, "eight lags and a tail"},
      {256, 128, 32767, "8 kHz frame"},
      {640, 320, 65535, "16 kHz frame, mean removed from full-scale samples"},
      {1412, 706, 32767, "44.1 kHz frame"},
      {50, 50, 0, "silence: +0, never -0"},
  };
  // One generator with a fixed seed feeds the cases in turn, so each run sees the same frames, and
  // inserting or reordering a case changes the data of those after it.
  std::mt19937 rng(5);
  for (const Case& c : cases) {
    std::vector<int> x = randomFrame(rng, c.n, c.amplitude);
    std::vector<double> samples(x.begin(), x.end());
    std::vector<double> products = plainLagSums(x, c.lags, false), diffs = plainLagSums(x, c.lags, true);
    forEachSimdTarget([&](const std::string& target) {
      // The buffer starts at -1 so that a lag the kernel skips shows up, above all the lags past
      // the frame, whose expected sum is 0.
      std::vector<double> out(c.lags, -1.0);
      pitchkernels::lagProducts(samples.data(), c.n, c.lags, out.data());
      EXPECT_TRUE(sameBits(out, products)) << c.why << " on " << target;
      pitchkernels::lagAbsDiffs(samples.data(), c.n, c.lags, out.data());
      EXPECT_TRUE(sameBits(out, diffs)) << c.why << " on " << target;
    });
  }
  // 640 * 65535 * 65535 is about 2.7e12, well inside the 2^53 whole numbers a double holds
  // exactly. With samples near 2^31 a single product is already about 4.6e18, beyond that limit.
  EXPECT_TRUE(pitchkernels::exactSums(640, 65535.0 * 65535.0));
  EXPECT_FALSE(pitchkernels::exactSums(640, 2147483647.0 * 2147483647.0));
}

// Whenever the error bound lets the FFT's rounded sums through, they are
// the exact sums; ordinary speech-like frames pass, frames of any loudness
// come out exact or refused.
TEST(FrameFft, RoundedSumsAreExactOrRefused) {
  struct Case { int n, lags, amplitude; bool mustPass; const char* why; };
  const Case cases[] = {
      {256, 128, 3000, true, "8 kHz, odd stage count"},
      {640, 320, 8000, true, "16 kHz defaults, even stage count"},
      {1412, 706, 3000, true, "44.1 kHz"},
      {40, 3, 100, true, "few lags"},
      {640, 320, 65535, false, "full scale noise"},
  };
  std::mt19937 rng(9);
  for (const Case& c : cases) {
    pitchkernels::FrameFft fft(c.n, c.lags);
    const int count = 5;  // not a multiple of the lanes of most targets
    std::vector<std::vector<double>> frames, expected;
    std::vector<double> energy;
    for (int f = 0; f < count; f++) {
      std::vector<int> x = randomFrame(rng, c.n, c.amplitude);
      if (f == 3 && !c.mustPass)  // the worst case for the bound: one loud tone
        for (int j = 0; j < c.n; j++) x[j] = j % 2 ? c.amplitude : -c.amplitude;
      frames.emplace_back(x.begin(), x.end());
      expected.push_back(plainLagSums(x, c.lags, false));
      // Lag 0 pairs each sample with itself, so the first expected sum is the sum of squares,
      // which the kernel takes as the frame's energy.
      energy.push_back(expected.back()[0]);
    }
    forEachSimdTarget([&](const std::string& target) {
      std::vector<std::vector<double>> out(count, std::vector<double>(c.lags, -1.0));
      std::vector<const double*> in;
      std::vector<double*> outs;
      for (int f = 0; f < count; f++) {
        in.push_back(frames[f].data());
        outs.push_back(out[f].data());
      }
      // The flags are read for count frames, so count must not grow beyond kBatch.
      bool done[pitchkernels::FrameFft::kBatch];
      fft.lagProducts(in.data(), energy.data(), count, outs.data(), done);
      for (int f = 0; f < count; f++) {
        if (c.mustPass) {
          EXPECT_TRUE(done[f]) << c.why << " frame " << f << " on " << target;
        }
        // A refused frame has no promised contents, so its sums are compared only when the kernel
        // reports them as done.
        if (done[f]) {
          EXPECT_TRUE(sameBits(out[f], expected[f])) << c.why << " frame " << f << " on " << target;
        }
      }
      // Without this check a bound that let everything through could pass unnoticed whenever the
      // rounding happened to be right.
      if (!c.mustPass) {
        EXPECT_FALSE(done[3]) << c.why << " on " << target;
      }
    });
  }
}

namespace {

// The plain search of the best predecessor (the loop of A2pitchByDp).
void plainSearch(const std::vector<int>& prevPos, const std::vector<double>& total, const std::vector<int>& pos,
                 bool squared, float weight, bool maximise, std::vector<int>& index, std::vector<float>& score) {
  // Each candidate is scored against every predecessor. The first predecessor is taken whatever
  // its score, and later ones replace it only when strictly better, so equal scores keep the lower
  // index and a later NaN, which compares false, is passed over.
  for (size_t c = 0; c < pos.size(); c++) {
    float best = 0;
    int bestIndex = 0;
    for (size_t p = 0; p < prevPos.size(); p++) {
      long long d = std::llabs((long long)prevPos[p] - pos[c]);
      long long k = squared ? d * d : d;
      // The order of the roundings is part of the result: the distance is exact in 64 bits, the
      // term is rounded to float, the total is combined with it in double, and the score is
      // rounded to float again. Moving one of these steps can create or break a tie and so change
      // the chosen index.
      float term = (float)k * weight;
      float s = maximise ? (float)(total[p] - (double)term) : (float)(total[p] + (double)term);
      bool better = maximise ? s > best : s < best;
      if (p == 0 || better) {
        best = s;
        bestIndex = (int)p;
      }
    }
    index[c] = bestIndex;
    score[c] = best;
  }
}

struct StepCase {
  int np, nc;
  bool consecutive;
  double base, spread;  // totals: base + whole numbers up to spread
  float weight;
  bool squared;
  const char* why;
};

std::vector<int> positions(std::mt19937& rng, int count, bool consecutive, int first) {
  std::vector<int> pos(count);
  std::uniform_int_distribution<int> gap(1, 9);
  // The positions rise strictly either way: by 1 when consecutive, otherwise by a random gap of 1
  // to 9. The consecutive form draws nothing from the generator.
  for (int k = 0; k < count; k++) pos[k] = consecutive ? first + k : (k == 0 ? first : pos[k - 1] + gap(rng));
  return pos;
}

}  // namespace

// Totals far above 2^24 make the float scores of neighbours equal, so the
// first of equal scores must win; consecutive lags take the lane search,
// others the search by candidate; both directions and every sign of weight.
TEST(PathStep, SameChoiceAndScoreAsThePlainLoop) {
  const StepCase cases[] = {
      {305, 305, true, 0, 1048576, 6, true, "16 kHz first pass: every lag, squared lag jump"},
      {202, 202, true, 3e10, 4096, 6, true, "late in a long recording: float steps of 2048 tie"},
      {202, 180, true, 3e10, 100, 6, true, "ties everywhere"},
      {40, 33, true, 5e5, 1e5, 1, false, "absolute lag jump"},
      {12, 9, false, 1e6, 1e6, 388, false, "local maxima, pitch jump"},
      {120, 90, false, 2e9, 3e4, 700, true, "spread lags, ties"},
      {305, 305, true, 1e7, 1e6, -2, true, "negative weight"},
      {64, 64, true, 1e6, 1e6, 0, true, "no jump cost"},
      {1, 7, true, 10, 0, 6, true, "one predecessor"},
      {17, 1, true, 10, 50, 6, false, "one candidate"},
      {16, 16, true, 0, 0, 0, true, "scores of zero: the sign of the plain formula"},
  };
  std::mt19937 rng(13);
  for (const StepCase& c : cases)
    for (bool maximise : {true, false}) {
      std::vector<int> prevPos = positions(rng, c.np, c.consecutive, 20);
      // Consecutive candidates start 3 lags above the predecessors, so the two lists overlap
      // without lining up index by index: candidate 0 at lag 23 matches predecessor 3.
      std::vector<int> pos = positions(rng, c.nc, c.consecutive, 20 + (c.consecutive ? 3 : 0));
      std::uniform_int_distribution<long long> offset(0, (long long)c.spread);
      std::vector<double> total(c.np);
      // Negated totals make the minimising search a mirror of the maximising one. With base and
      // spread 0 they become -0, and adding the +0 term gives +0, so a search that left out a zero
      // term would return the wrong sign bit.
      for (double& t : total) t = (maximise ? 1 : -1) * (c.base + (double)offset(rng));
      std::vector<int> expectIndex(c.nc);
      std::vector<float> expectScore(c.nc);
      plainSearch(prevPos, total, pos, c.squared, c.weight, maximise, expectIndex, expectScore);
      forEachSimdTarget([&](const std::string& target) {
        pitchkernels::PathStep step(c.squared, c.weight, maximise);
        step.setPrevious(prevPos.data(), total.data(), c.np);
        // -1 is no valid predecessor, so a candidate the search leaves out cannot match by chance.
        std::vector<int> index(c.nc, -1);
        std::vector<float> score(c.nc);
        step.search(pos.data(), c.nc, index.data(), score.data());
        EXPECT_EQ(index, expectIndex) << c.why << (maximise ? " max" : " min") << " on " << target;
        EXPECT_TRUE(sameBits(score, expectScore)) << c.why << " on " << target;
      });
    }
}

// Totals or terms that would not stay finite take the plain loop.
TEST(PathStep, NonFiniteScoresFollowThePlainLoop) {
  const double inf = std::numeric_limits<double>::infinity(), nan = std::nan("");
  struct Case { std::vector<double> total; float weight; const char* why; };
  // With weight 3e38 a lag jump of 1 still fits in a float, while a jump of 2 multiplies it by 4
  // and overflows to infinity. A total of 1e300 is finite as a double and overflows only when the
  // score is rounded to float.
  const Case cases[] = {
      {{5, nan, 7, 7, 3}, 1, "NaN total"},
      {{5, inf, 7, -inf, 3}, 1, "infinite totals"},
      {{5, 6, 7, 8, 9}, std::numeric_limits<float>::infinity(), "infinite weight"},
      {{5, 6, 7, 8, 9}, 3e38f, "terms beyond the float range"},
      {{1e300, 6, 7, 8, 9}, 1, "totals beyond the float range"},
  };
  // Lag 4 is in both lists, so an infinite weight meets a distance of 0 there and the term is NaN.
  // Predecessor 0 at lag 3 matches no candidate, so the starting score is never that NaN.
  std::vector<int> prevPos = {3, 4, 5, 6, 7}, pos = {1, 4, 9};
  for (const Case& c : cases)
    for (bool maximise : {true, false}) {
      std::vector<int> expectIndex(3);
      std::vector<float> expectScore(3);
      plainSearch(prevPos, c.total, pos, true, c.weight, maximise, expectIndex, expectScore);
      pitchkernels::PathStep step(true, c.weight, maximise);
      step.setPrevious(prevPos.data(), c.total.data(), 5);
      std::vector<int> index(3);
      std::vector<float> score(3);
      step.search(pos.data(), 3, index.data(), score.data());
      EXPECT_EQ(index, expectIndex) << c.why;
      EXPECT_TRUE(sameBits(score, expectScore)) << c.why;
    }
}
