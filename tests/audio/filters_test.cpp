// Resampling, the recursive filter and the feedback echo.
#include <climits>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "audio.h"
#include "audioTestUtil.h"
#include "plainFilter.h"
#include "sameBits.h"
#include "simdTargets.h"

// Checks the int form of waveResample against hand-worked outputs. The expected lengths follow
// floor((n - 1) * fs2 / fs1) + 1, so 10 samples from rate 3 to 2 give 9 * 2 / 3 + 1 = 7.
TEST(Resample, WorkedCases) {
  struct Case { std::vector<int> in; int fs1, fs2; std::vector<int> out; const char* why; };
  // Output k is read at input position k * fs1 / fs2 and halves round away from zero: from 3 to 2
  // the positions are 0, 1.5, 3, 4.5 and so on, which on a ramp gives 0, 2, 3, 5. A single output
  // sample is the exception, as it takes the last input, not the first.
  const Case cases[] = {
      {{0, 10, 20, 30}, 1, 2, {0, 5, 10, 15, 20, 25, 30}, "doubling the rate interpolates halfway"},
      {{1, 2}, 1, 2, {1, 2, 2}, "1.5 rounds away from zero"},
      {{-1, -2}, 1, 2, {-1, -2, -2}, "-1.5 rounds away from zero"},
      {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 3, 2, {0, 2, 3, 5, 6, 8, 9}, "two thirds of the rate"},
      {{7, -3, 12, 5}, 8000, 8000, {7, -3, 12, 5}, "equal rates copy"},
      {{4, 9}, 8000, 1, {9}, "one output sample: the last input sample"},
      {{INT_MAX, INT_MAX, INT_MAX}, 1, 2, {INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX},
       "saturated samples stay saturated (the float is 2^31)"},
      {{INT_MIN, INT_MIN}, 1, 3, {INT_MIN, INT_MIN, INT_MIN, INT_MIN}, "and at the negative end"},
  };
  cAudio a;
  for (const Case& c : cases) {
    std::vector<int> in = c.in;
    const long long len = waveResampleLength((long long)in.size(), c.fs1, c.fs2);
    // The length sizes the output buffer below, so a mismatch ends the whole test here instead of
    // resampling into a buffer of the wrong size.
    ASSERT_EQ(len, (long long)c.out.size()) << c.why;
    // The filler makes a sample that was never written show up in the comparison.
    std::vector<int> out(len, 12345);
    a.waveResample(in.data(), (int)in.size(), c.fs1, c.fs2, out.data(), (int)len);
    EXPECT_EQ(out, c.out) << c.why;
  }
}

TEST(Resample, DoubleSamplesRoundAsRead) {
  // The double form: each sample rounded as double2intVec rounds it, the
  // results those of the int form.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Ties, values beyond the int range and a NaN, so that the double form has to agree on more than
  // ordinary rounding.
  const std::vector<double> in = {2.5, -7.5, 1e12, nan, -3e9, 0.49, 100, -100, 12.5, 3};
  const int rates[][2] = {{1, 2}, {3, 2}, {8000, 8000}, {8000, 1}, {2, 7}};
  cAudio a;
  // Each prefix is tried, from no samples to all ten, so every value is also the last input once,
  // where interpolation has no right neighbour.
  for (int n = 0; n <= (int)in.size(); n++)
    for (const auto& r : rates) {
      std::vector<int> ints(n);
      // An empty vector may return a null data(), so the conversion is skipped for n = 0.
      if (n > 0) double2intVec(in.data(), n, ints.data());
      const int len = (int)waveResampleLength(n, r[0], r[1]);
      std::vector<int> want(len);
      a.waveResample(ints.data(), n, r[0], r[1], want.data(), len);
      std::vector<double> got(len, -1);
      a.waveResample(in.data(), n, r[0], r[1], got.data(), len);
      EXPECT_EQ(got, std::vector<double>(want.begin(), want.end())) << n << " samples, " << r[0] << " to " << r[1];
    }
}

TEST(Resample, LengthIn64Bits) {
  EXPECT_EQ(waveResampleLength(8001, 8000, 16000), 16001);
  // 44100 * 48700 leaves the int range
  EXPECT_EQ(waveResampleLength(48701, 8000, 44100), 268459LL);
  // The largest int arguments: the result is about 4.6e18, still below the 64-bit limit of about
  // 9.2e18.
  EXPECT_EQ(waveResampleLength(INT_MAX, 1, INT_MAX), (long long)INT_MAX * (INT_MAX - 1LL) + 1);
  EXPECT_EQ(waveResampleLength(0, 8000, 16000), 0);
}

// In the recursion, feedback starts at a[1]: with a = {2, -0.5} the second output is 0 + 0.5 * 1 =
// 0.5, with no division by 2.
TEST(Filter, WorkedCases) {
  struct Case { std::vector<double> b, a, x, y; const char* why; };
  const Case cases[] = {
      {{1, -0.95}, {1}, {1, 1, 1}, {1, 0.05, 0.05}, "pre-emphasis"},
      {{1}, {1, -0.5}, {1, 0, 0}, {1, 0.5, 0.25}, "one pole"},
      {{1}, {2, -0.5}, {1, 0, 0}, {1, 0.5, 0.25}, "a[0] is not a divisor"},
      {{1, 2, 3, 4, 5, 6}, {1}, {1, 0}, {1, 2}, "more taps than samples"},
      {{}, {1, 5}, {3, 4}, {0, 0}, "no numerator"},
      {{2}, {}, {3, 4}, {6, 8}, "no denominator"},
  };
  cAudio a;
  for (const Case& c : cases) {
    std::vector<double> b = c.b, den = c.a, x = c.x;
    a.filter(b.data(), (int)b.size(), den.data(), (int)den.size(), x.data(), (int)x.size());
    ASSERT_EQ(x.size(), c.y.size());
    // A tolerance is needed because 1 - 0.95 is not exactly the double nearest 0.05.
    for (size_t i = 0; i < x.size(); i++) EXPECT_NEAR(x[i], c.y[i], 1e-15) << c.why << ", sample " << i;
  }
}

TEST(Filter, FilterIntoGivesThePlainLoopBits) {
  // Coefficient counts around the kernel's cases (no feedback, the orders
  // held in registers, a longer one) and lengths around the vector blocks
  // and below the coefficient counts.
  const int counts[][2] = {{2, 1}, {1, 2},  {5, 5}, {31, 1}, {3, 4},  {7, 9},
                           {2, 12}, {0, 3}, {4, 0}, {1, 1},  {40, 6}};
  const int lengths[] = {0, 1, 3, 8, 17, 33, 64, 1000};
  // The seed is fixed, but the generator outlives each case, so adding or reordering counts or
  // lengths changes the data of the cases after it.
  std::mt19937 rng(7);
  std::normal_distribution<double> normal(0, 1);
  auto draw = [&](int n, double scale) {
    std::vector<double> v(n);
    for (double& e : v) e = normal(rng) * scale;
    return v;
  };
  const double inf = std::numeric_limits<double>::infinity();
  forEachSimdTarget([&](const std::string& target) {
    for (const auto& c : counts)
      for (int n : lengths) {
        // The feedback coefficients are drawn five times smaller than the others to slow the
        // growth of the recursive output.
        const std::vector<double> b = draw(c[0], 1), a = draw(c[1], 0.2);
        std::vector<double> x = draw(n, 1000);
        // signed zeros, tiny and huge values, and one Inf or NaN late on
        for (int i = 0; i < n; i += 7) x[i] = (i / 7) % 2 ? -0.0 : 4.9e-324 * i;
        if (n > 20) x[n - 5] = n % 2 ? inf : std::nan("");
        // Near the top of the double range (about 1.8e308), so a coefficient of magnitude 2
        // already overflows to infinity.
        if (n > 10) x[n / 2] = 1e308;
        const std::vector<double> want = plainFilter(b, a, x);
        std::vector<double> y(n, 12345.0);
        filterInto(b.data(), c[0], a.data(), c[1], x.data(), y.data(), n);
        // Plain == would accept 0.0 for -0.0 and reject NaN against NaN, hence sameDouble. A
        // failed ASSERT returns from this lambda only, not from the test body.
        for (int i = 0; i < n; i++)
          ASSERT_TRUE(sameDouble(y[i], want[i])) << target << ": nb " << c[0] << ", na " << c[1] << ", n " << n
                                                 << ", sample " << i << ": " << y[i] << " against " << want[i];
        // the in-place routine of the library gives the same
        std::vector<double> inPlace = x, bb = b, aa = a;
        // filter overwrites its samples, so it gets a copy and x stays as the input that want was
        // computed from.
        cAudio().filter(bb.data(), c[0], aa.data(), c[1], inPlace.data(), n);
        for (int i = 0; i < n; i++) ASSERT_TRUE(sameDouble(inPlace[i], want[i])) << target << ", sample " << i;
      }
    // Signed zeros only, with coefficients of both signs: feedback terms
    // that are all -0 and sums of zeros of either sign.
    const std::vector<double> b = {1, -2}, x = {-0.0, 0.0, -0.0, -0.0, 0.0, -0.0, -0.0, -0.0, 0.0, -0.0};
    // One, two and ten feedback terms, as a[0] takes no part. In default rounding -0 + -0 stays -0
    // while -0 + 0 gives 0, so a sum started from 0.0 instead of its first term can lose the sign.
    for (const std::vector<double>& a : {std::vector<double>{1, -0.5}, std::vector<double>{1, 0.5, -0.25},
                                         std::vector<double>{1, -0.5, -0.25, 0.125, -1, 2, -3, 0.5, -0.5, 1, -1}}) {
      const std::vector<double> want = plainFilter(b, a, x);
      std::vector<double> y(x.size());
      filterInto(b.data(), 2, a.data(), static_cast<int>(a.size()), x.data(), y.data(), static_cast<int>(x.size()));
      for (size_t i = 0; i < x.size(); i++)
        ASSERT_TRUE(sameDouble(y[i], want[i])) << target << ": na " << a.size() << ", sample " << i;
    }
  });
}

// The delay in samples is delay * rate, rounded: at rate 10, 0.2 s gives 2 and 0.04 s gives 0.
// Each output adds gain times the output d samples earlier, so with d = 2 the impulse returns as
// 0.5 and then 0.25.
TEST(Echo, DoubleSamples) {
  struct Case { double delay, gain; std::vector<double> out; const char* why; };
  const std::vector<double> impulse = {1, 0, 0, 0, 0, 0};
  const Case cases[] = {
      {0.2, 0.5, {1, 0, 0.5, 0, 0.25, 0}, "d = 2: the echo feeds back"},
      {0.04, 0.5, impulse, "d = 0 over a zero-filled output gives the input"},
      {0.05, 0.5, {1, 0.5, 0.25, 0.125, 0.0625, 0.03125}, "0.5 samples round up to 1"},
      {0.6, 0.5, impulse, "d = n: no echo within the wave"},
      {1e300, 0.5, impulse, "a huge delay: no echo, no overflow"},
      {std::numeric_limits<double>::infinity(), 0.5, impulse, "an infinite delay: no echo"},
  };
  cAudio a;
  for (const Case& c : cases) {
    // The zero fill is part of the d = 0 case, whose expected result holds for a zeroed output.
    std::vector<double> in = impulse, out(6, 0.0);
    a.waveEcho(in.data(), 6, 10, c.delay, c.gain, out.data());
    EXPECT_EQ(out, c.out) << c.why;
  }
  // NaN is tried beside a negative delay because it compares false with everything, so a test for
  // delay < 0 alone would let it through.
  for (double bad : {-0.1, std::nan("")}) {
    std::vector<double> in = impulse, out(6, 0.0);
    EXPECT_NE(fatalMessage([&] { a.waveEcho(in.data(), 6, 10, bad, 0.5, out.data()); }).find("delay"),
              std::string::npos)
        << bad;
  }
}

TEST(Echo, IntSamplesRoundEachEcho) {
  cAudio a;
  std::vector<int> in = {100, 0, 0, 0}, out(4, 0);
  a.waveEcho(in.data(), 4, 1, 1.0, 0.5, out.data());
  EXPECT_EQ(out, (std::vector<int>{100, 50, 25, 13}));  // 12.5 rounds up
  std::vector<int> loud = {INT_MAX, INT_MAX, -5}, out2(3, 0);
  // The third sample shows that the saturated output is what feeds back: -5 + INT_MAX gives
  // INT_MAX - 5, whereas a wrapped second sample of -2 would give -7.
  a.waveEcho(loud.data(), 3, 1, 1.0, 1.0, out2.data());
  EXPECT_EQ(out2, (std::vector<int>{INT_MAX, INT_MAX, INT_MAX - 5}));  // the sum saturates
}
