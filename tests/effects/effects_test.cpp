// Delay-line effects against their difference equations written out over
// whole arrays (no rings), and the impulse responses of their parameters.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "audioEffect.h"

namespace {

// A fixed seed makes a failure repeatable. The distribution's exact values may differ between
// standard libraries, which does no harm because the expected output is computed from the same x.
std::vector<double> randomSignal(int n, unsigned seed) {
  std::mt19937 gen(seed);
  std::normal_distribution<double> dist(0.0, 1.0);
  std::vector<double> x(static_cast<size_t>(n));
  for (double& v : x) v = dist(gen);
  return x;
}

// The index at must lie in 0..n-1; it is not checked.
std::vector<double> impulse(int n, int at = 0) {
  std::vector<double> x(static_cast<size_t>(n), 0.0);
  x[at] = 1.0;
  return x;
}

// x[k], 0 before the signal.
double at(const std::vector<double>& x, long long k) { return k < 0 ? 0.0 : x[k]; }

// The tap count comes from delay alone, so gain needs at least as many entries. prm only borrows
// the arrays of the two by-value vectors, which live until the return.
std::vector<double> tdl(const std::vector<double>& x, std::vector<int> delay, std::vector<double> gain) {
  TDL_PRM prm{static_cast<int>(delay.size()), delay.data(), gain.data()};
  std::vector<double> y(x.size());
  tapDelayLine(x.data(), static_cast<int>(x.size()), y.data(), prm);
  return y;
}

std::vector<double> uni(const std::vector<double>& x, UNICOMB_PRM prm) {
  std::vector<double> y(x.size());
  uniComb(x.data(), static_cast<int>(x.size()), y.data(), prm);
  return y;
}

std::vector<double> lp(const std::vector<double>& x, LPCOMB_PRM prm) {
  std::vector<double> y(x.size());
  lpComb(x.data(), static_cast<int>(x.size()), y.data(), prm);
  return y;
}

// A size mismatch ends this helper before the loop could index past want, but the calling test
// goes on. The tolerance is absolute and leaves room for rounding when the effect sums its terms
// in another order.
void expectNear(const std::vector<double>& got, const std::vector<double>& want, const char* why) {
  ASSERT_EQ(got.size(), want.size()) << why;
  for (size_t i = 0; i < got.size(); i++) EXPECT_NEAR(got[i], want[i], 1e-12) << why << " at " << i;
}

}  // namespace

TEST(TapDelayLine, EqualsSumOfDelayedCopies) {
  struct Case { std::vector<int> delay; std::vector<double> gain; const char* why; };
  const Case cases[] = {
      {{1}, {1.0}, "one tap of one sample"},
      {{2, 3}, {0.5, 0.25}, "taps at 2 and 5"},
      {{3, 0, 4}, {0.5, -1.0, 0.3}, "a later step of 0: two taps at one place"},
      {{7, 1, 1, 5}, {1.0, 2.0, 3.0, 4.0}, "four taps"},
      {{40}, {0.7}, "delay beyond the signal"},
  };
  const std::vector<double> x = randomSignal(37, 1);
  for (const Case& c : cases) {
    std::vector<double> want(x.size(), 0.0);
    for (size_t n = 0; n < x.size(); n++) {
      long long d = 0;
      for (size_t j = 0; j < c.delay.size(); j++) {
        // Delays are steps from the previous tap, so d is a running sum: {3, 0, 4} puts taps at 3,
        // 3 and 7, and the first two act as one of gain -0.5. With {40} on 37 samples every read
        // falls before the signal and want stays 0.
        d += c.delay[j];
        want[n] += c.gain[j] * at(x, static_cast<long long>(n) - d);
      }
    }
    expectNear(tdl(x, c.delay, c.gain), want, c.why);
  }
}

TEST(TapDelayLine, ImpulseShowsOnlyDelayedTaps) {
  const std::vector<double> y = tdl(impulse(8), {2, 3}, {0.5, 0.25});
  // Exact comparison works as 0.5 and 0.25 have exact binary forms. Element 0 is 0 because the
  // undelayed input is not mixed in.
  EXPECT_EQ(y, (std::vector<double>{0, 0, 0.5, 0, 0, 0.25, 0, 0}));
}

TEST(UniComb, EqualsItsRecursion) {
  const UNICOMB_PRM cases[] = {{1, 0.7, 0.5, -0.3}, {5, 1.0, -0.9, 0.4}, {12, 0.2, 0.3, 1.0}};
  const std::vector<double> x = randomSignal(60, 2);
  for (const UNICOMB_PRM& c : cases) {
    std::vector<double> v(x.size()), want(x.size());
    for (size_t n = 0; n < x.size(); n++) {
      const long long k = static_cast<long long>(n) - c.delay;
      // The feedback and feed-forward paths share the one history v. A delay of at least 1 is
      // needed, so that v[k] is already final when it is read.
      v[n] = x[n] + c.fb * at(v, k);
      want[n] = c.bl * v[n] + c.ff * at(v, k);
    }
    expectNear(uni(x, c), want, "uniComb");
  }
}

TEST(UniComb, ParameterExamples) {
  const std::vector<double> x = randomSignal(20, 3);
  // With fb and ff 0, v equals x and the products by 1 and 0 are exact, so no tolerance is needed.
  EXPECT_EQ(uni(x, {4, 1, 0, 0}), x) << "blend alone passes the input";
  std::vector<double> delayed(x.size(), 0.0);
  for (size_t n = 4; n < x.size(); n++) delayed[n] = x[n - 4];
  EXPECT_EQ(uni(x, {4, 0, 0, 1}), delayed) << "feed-forward alone delays by M";
  // feedback 0.5: the impulse repeats every M samples at half the height
  EXPECT_EQ(uni(impulse(10), {3, 1, 0.5, 0}), (std::vector<double>{1, 0, 0, 0.5, 0, 0, 0.25, 0, 0, 0.125}));
}

TEST(LpComb, EqualsItsRecursion) {
  // In each case g / (1 - |a|) stays below 1 (about 0.83, 0.86 and 0.9), so the loop decays.
  const LPCOMB_PRM cases[] = {{1, 0.4, 0.5}, {2, -0.3, 0.6}, {9, 0.5, 0.45}};
  const std::vector<double> x = randomSignal(80, 4);
  for (const LPCOMB_PRM& c : cases) {
    std::vector<double> w(x.size()), want(x.size());
    for (size_t n = 0; n < x.size(); n++) {
      const long long k = static_cast<long long>(n) - c.delay;
      // The output is taken before the low-pass, so w[n] must follow want[n]. For an impulse with
      // {1, 0.4, 0.5}, want runs 0, 1, 0.5, 0.45: w[2] = 0.5 + 0.4 * 1 = 0.9, and half of it comes
      // out at n = 3.
      want[n] = at(x, k) + c.g * at(w, k);
      w[n] = want[n] + c.a * at(w, static_cast<long long>(n) - 1);
    }
    expectNear(lp(x, c), want, "lpComb");
  }
}

TEST(LpComb, ParameterExamples) {
  const std::vector<double> x = randomSignal(20, 5);
  std::vector<double> delayed(x.size(), 0.0);
  for (size_t n = 3; n < x.size(); n++) delayed[n] = x[n - 3];
  // The 0.8 still fills the low-pass state, but g = 0 keeps it out of the output.
  EXPECT_EQ(lp(x, {3, 0.8, 0}), delayed) << "no feedback: x delayed by M";
  // a = 0: plain feedback comb, y[n] = x[n - M] + g y[n - M]
  EXPECT_EQ(lp(impulse(9), {2, 0, 0.5}), (std::vector<double>{0, 0, 1, 0, 0.5, 0, 0.25, 0, 0.125}));
}

TEST(Effects, OutputMayBeTheInput) {
  const std::vector<double> x = randomSignal(30, 6);
  std::vector<int> delay = {2, 1};
  std::vector<double> gain = {0.5, 0.25};
  const TDL_PRM tdlPrm{2, delay.data(), gain.data()};
  const UNICOMB_PRM uniPrm{3, 0.5, 0.4, 0.3};
  const LPCOMB_PRM lpPrm{3, 0.5, 0.4};
  std::vector<double> y = x;
  // In place, an effect must read each sample before overwriting it and take delayed input from
  // its own storage. The expected values come from the wrappers, which use separate buffers.
  tapDelayLine(y.data(), 30, y.data(), tdlPrm);
  EXPECT_EQ(y, tdl(x, delay, gain));
  // The previous call overwrote y, so the input is restored before the next effect.
  y = x;
  uniComb(y.data(), 30, y.data(), uniPrm);
  EXPECT_EQ(y, uni(x, uniPrm));
  y = x;
  lpComb(y.data(), 30, y.data(), lpPrm);
  EXPECT_EQ(y, lp(x, lpPrm));
}
