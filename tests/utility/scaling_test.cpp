// Linear scaling of pitch vectors: stretched sets, matching under a level
// shift, sliding placement and resampling.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "hostStub.h"
#include "octaveOracle.h"
#include "utility.h"

namespace {
// Stands for two things in these tests: the distance reported for a version that was not compared,
// and a bound so high that it abandons nothing.
const double FAR_AWAY = 2147483647.0;

// The first element is already one step away from start. A seed fixes the walk for a given
// standard library, but normal_distribution may produce other values elsewhere, so no expected
// number may be copied from a run.
std::vector<double> randomWalk(int n, unsigned seed, double start) {
  std::mt19937 gen(seed);
  std::normal_distribution<double> step(0, 1.5);
  std::vector<double> v(n);
  double x = start;
  for (double& e : v) e = x += step(gen);
  return v;
}

// Catches const char* only; an exception of another type passes through and fails the test. The
// text returned when nothing is thrown matches no expected message, so a missing throw fails with
// a readable difference.
std::string thrownText(const std::function<void()>& body) {
  try {
    body();
  } catch (const char* msg) {
    return msg;
  }
  return "(nothing thrown)";
}

// Output i sits at input position i * (n - 1) / (m - 1). For {0, 8, 4} to five points the
// positions are 0, 0.5, 1, 1.5 and 2, which gives 0, 4, 8, 6, 4. With m = 1 that divisor is zero,
// so the single point needs its own rule.
TEST(VecResample, WorkedCases) {
  const struct {
    std::vector<double> in;
    int m;
    std::vector<double> expected;
    const char* why;
  } cases[] = {
      {{0, 10}, 3, {0, 5, 10}, "stretch: midpoint interpolated"},
      {{0, 10, 20}, 2, {0, 20}, "both ends kept"},
      {{0, 10, 20}, 1, {20}, "one point is the last input"},
      {{7}, 1, {7}, "one value to one"},
      {{7}, 2, {7, 7}, "one value to two"},
      {{7}, 4, {7, 7, 7, 7}, "one value fills every point"},
      {{0, 3, 6, 9}, 4, {0, 3, 6, 9}, "same length copies"},
      {{0, 8, 4}, 5, {0, 4, 8, 6, 4}, "quarter steps"},
  };
  for (const auto& c : cases) {
    std::vector<double> out(c.m, -1);
    vecResample(c.in.data(), static_cast<int>(c.in.size()), out.data(), c.m);
    EXPECT_EQ(out, c.expected) << c.why;
  }
}

TEST(VecResample, AgreesWithOctaveInterp1) {
  if (!octaveAvailable()) GTEST_SKIP() << "octave-cli not found";
  std::vector<double> in = randomWalk(17, 3, 60);
  // Covers shrinking, the unchanged length 17 and stretching. The outputs of all lengths arrive in
  // one list, in this order.
  const int lengths[] = {2, 5, 16, 17, 40};
  std::string script = "p = " + octaveVector(in) + ";\n";
  for (int m : lengths)
    script += "printf('%.17g\\n', interp1(1:numel(p), p, linspace(1, numel(p), " + std::to_string(m) + ")));\n";
  std::vector<double> expected = octaveValues(script);
  // Runs through the joined list across all lengths, so both loops must visit the lengths in the
  // order in which the script printed them.
  size_t at = 0;
  for (int m : lengths) {
    std::vector<double> out(m);
    vecResample(in.data(), 17, out.data(), m);
    // Stops before the list is read past its end, should Octave have printed fewer numbers.
    ASSERT_LE(at + m, expected.size());
    for (int i = 0; i < m; i++, at++) EXPECT_NEAR(out[i], expected[at], 1e-9) << "m=" << m << " i=" << i;
  }
}

// The interpolation weight is rounded to a 128th and the result loses its fraction. For {0, 10} to
// four points, 1/3 becomes 43/128 and 2/3 becomes 85/128; 430/128 = 3.36 and 850/128 = 6.64 give 3
// and 6.
TEST(VecResampleInt, WeightsInStepsOf128th) {
  int two[] = {0, 10}, out4[4];
  vecResampleInt(two, 2, out4, 4);
  EXPECT_EQ(std::vector<int>(out4, out4 + 4), (std::vector<int>{0, 3, 6, 10}));  // weights 43/128 and 85/128
  int three[] = {5, -5, 9}, out1[1], out2[2];
  vecResampleInt(three, 3, out1, 1);
  EXPECT_EQ(out1[0], 9);
  vecResampleInt(three, 3, out2, 2);
  EXPECT_EQ(out2[0], 5);
  EXPECT_EQ(out2[1], 9);
  // Large samples: the weighted sum does not fit an int.
  int wide[] = {2000000000, -2000000000}, mid[3];
  // The middle weight is 64/128, and 2000000000 * 64 alone exceeds an int, though the two products
  // cancel to 0.
  vecResampleInt(wide, 2, mid, 3);
  EXPECT_EQ(mid[1], 0);
}

TEST(VecResampleInt, LongVectorsKeepTheirPositions) {
  // (m - 2)(n - 1) 128 is far beyond the int range here. On a ramp of step
  // 128 the output is the exact position times 128, rounded.
  const int n = 100000, m = 300;
  // The product named above is 298 * 99999 * 128, about 3.8e9. The largest ramp value, 128 *
  // 99999, still fits an int, so only the position arithmetic is under strain.
  std::vector<int> ramp(n), out(m);
  for (int i = 0; i < n; i++) ramp[i] = 128 * i;
  vecResampleInt(ramp.data(), n, out.data(), m);
  for (int i = 0; i < m; i++) {
    double exact = 128.0 * i * (n - 1) / (m - 1);
    // On this ramp one 128th of a position is exactly 1 in the output, so rounding the weight to
    // the nearest 128th can cost at most 0.5.
    EXPECT_LE(std::fabs(out[i] - exact), 0.5) << "i=" << i;
  }
}

// Ratios 0.5, 1 and 1.5 of 10 values give lengths 5, 10 and 15. Every version gets a row of maxLen
// = 15 slots, so version i starts at scaledPitch + 15 * i and only its first scaledLen[i] slots
// count.
TEST(LinearScaledVecCreate, WorkedExample) {
  std::vector<double> pitch = randomWalk(10, 1, 60);
  SCALEDVECSET set;
  linearScaledVecCreate(pitch.data(), 10, 0.5, 1.5, 3, &set);
  EXPECT_EQ(set.lowerRatio, 0.5);
  EXPECT_EQ(set.upperRatio, 1.5);
  EXPECT_EQ(set.resolution, 3);
  EXPECT_EQ(set.maxLen, 15);
  EXPECT_EQ(std::vector<int>(set.scaledLen, set.scaledLen + 3), (std::vector<int>{5, 10, 15}));
  EXPECT_EQ(std::vector<double>(set.scaledPitch + 15, set.scaledPitch + 25), pitch);  // ratio 1 is the query
  for (int i : {0, 2}) {
    std::vector<double> expected(set.scaledLen[i]);
    vecResample(pitch.data(), 10, expected.data(), set.scaledLen[i]);
    EXPECT_EQ(std::vector<double>(set.scaledPitch + i * 15, set.scaledPitch + i * 15 + set.scaledLen[i]), expected);
  }
  linearScaledVecFree(&set);
  EXPECT_EQ(set.scaledPitch, nullptr);
  EXPECT_EQ(set.scaledLen, nullptr);
}

// The query {1, 2, 3, 4} against {10, 12, 11, 13, 20} at ratios 0.5 and 1:
// version 0 is {1, 4}, differences {-9, -8}; version 1 has differences
// {-9, -10, -8, -9}, median and mean -9.
struct HandCase {
  // Type 1 shifts by the median difference and sums absolute deviations; type 2 shifts by the mean
  // and sums squares. Both sums are divided by the length of the version.
  int distType;
  std::vector<double> dist, shift;
  double best;
};

TEST(LinearScaling, HandComputedCase) {
  const double pitch[] = {1, 2, 3, 4}, ref[] = {10, 12, 11, 13, 20};
  const HandCase cases[] = {
      {1, {1.0 / 2, 2.0 / 4}, {-8.5, -9}, 0.5},  // |0.5| + |0.5|; 0 + 1 + 1 + 0
      {2, {0.5 / 2, 2.0 / 4}, {-8.5, -9}, 0.25},
  };
  for (const HandCase& c : cases) {
    double dist[2], shift[2], work1[4], work2[4];
    int best = -1;
    double got = linearScaling(pitch, 4, ref, 5, 0.5, 1.0, 2, c.distType, dist, shift, work1, work2, best, FAR_AWAY);
    EXPECT_EQ(std::vector<double>(dist, dist + 2), c.dist) << "distType " << c.distType;
    EXPECT_EQ(std::vector<double>(shift, shift + 2), c.shift) << "distType " << c.distType;
    EXPECT_EQ(got, c.best);
    EXPECT_EQ(best, 0);

    SCALEDVECSET set;
    // The set is created afresh for each distance type because linearScaling2 leaves its rows
    // shifted.
    linearScaledVecCreate(pitch, 4, 0.5, 1.0, 2, &set);
    double work[4];
    // Resetting best keeps the answer of linearScaling from passing for that of linearScaling2.
    best = -1;
    got = linearScaling2(&set, ref, 5, c.distType, dist, shift, work, best, FAR_AWAY);
    EXPECT_EQ(std::vector<double>(dist, dist + 2), c.dist) << "distType " << c.distType;
    EXPECT_EQ(std::vector<double>(shift, shift + 2), c.shift) << "distType " << c.distType;
    EXPECT_EQ(got, c.best);
    EXPECT_EQ(best, 0);
    // Row 0, element 1: the stretched value 4 less the shift of -8.5 is 12.5. A used set therefore
    // no longer holds the stretched query.
    EXPECT_EQ(set.scaledPitch[0 * 4 + 1], 4 + 8.5);  // compared versions are shifted in place
    linearScaledVecFree(&set);
  }
  // Without shift: {1, 4} vs {10, 12}; {1, 2, 3, 4} vs {10, 12, 11, 13}.
  double dist[2], work[4];
  int best = -1;
  // The older form subtracts no shift. Its sums are 9 + 8 over 2 values and 9 + 10 + 8 + 9 over 4,
  // so version 0 wins with 8.5 against 9.
  EXPECT_EQ(linearScaling(pitch, 4, ref, 5, 0.5, 1.0, 2, 1, dist, work, best), 17.0 / 2);
  EXPECT_EQ(dist[1], 36.0 / 4);
  EXPECT_EQ(best, 0);
}

TEST(LinearScaling, TranspositionDoesNotMatterAndBoundsAbandon) {
  // Whole numbers, so that the differences are exactly 7.
  std::vector<double> ref = randomWalk(10, 7, 55), query(10);
  // The query is the reference raised by 7, so version 1, at ratio 1, must give shift 7 and
  // distance 0. Whole numbers keep both exact, which allows EXPECT_EQ.
  for (int i = 0; i < 10; i++) {
    ref[i] = std::round(ref[i]);
    query[i] = ref[i] + 7;
  }
  for (int distType : {1, 2}) {
    // With bound 0 a version is given up as soon as its distance is above zero. The perfect match
    // never exceeds the bound, so it must win in both rounds.
    for (double bound : {FAR_AWAY, 0.0}) {
      SCOPED_TRACE("distType " + std::to_string(distType) + ", bound " + std::to_string(bound));
      double dist[3], shift[3], work1[15], work2[15];
      int best = -1;
      double got = linearScaling(query.data(), 10, ref.data(), 10, 0.5, 1.5, 3, distType, dist, shift, work1, work2,
                                 best, bound);
      EXPECT_EQ(best, 1);
      EXPECT_EQ(got, 0);
      EXPECT_EQ(shift[1], 7);
      EXPECT_EQ(dist[2], FAR_AWAY);  // 15 values do not fit the reference
      if (bound == 0) {
        // The abandoned sum of 2147483647 is still divided by the version's length of 5. An
        // abandoned version thus reports less than FAR_AWAY, and comparing with FAR_AWAY alone
        // does not reveal it.
        EXPECT_EQ(dist[0], FAR_AWAY / 5);  // abandoned, per element
      } else {
        EXPECT_GT(dist[0], 0);
      }

      SCALEDVECSET set;
      // Must stay inside both loops, since each linearScaling2 call consumes the rows by shifting
      // them.
      linearScaledVecCreate(query.data(), 10, 0.5, 1.5, 3, &set);
      double work[15];
      best = -1;
      got = linearScaling2(&set, ref.data(), 10, distType, dist, shift, work, best, bound);
      EXPECT_EQ(best, 1);
      EXPECT_EQ(got, 0);
      EXPECT_EQ(shift[1], 7);
      EXPECT_EQ(dist[2], FAR_AWAY);
      if (bound == 0) {
        EXPECT_EQ(dist[0], FAR_AWAY / 5);
      }
      EXPECT_EQ(std::vector<double>(set.scaledPitch + 15, set.scaledPitch + 25), ref);  // shifted in place
      linearScaledVecFree(&set);
    }
  }
}

// The shortest version has 5 values and the reference only 4, so no version fits. best is then 0
// all the same, and only the returned FAR_AWAY tells that nothing matched.
TEST(LinearScaling, NothingComparedWhenEveryVersionIsLonger) {
  std::vector<double> query = randomWalk(10, 2, 60), ref = randomWalk(4, 3, 60);
  double dist[3] = {-1, -1, -1}, shift[3] = {-1, -1, -1}, work1[15], work2[15];
  int best = -1;
  // An unknown distType does not fail: nothing is compared.
  EXPECT_EQ(linearScaling(query.data(), 10, ref.data(), 4, 0.5, 1.5, 3, 9, dist, shift, work1, work2, best, 1.0),
            FAR_AWAY);
  EXPECT_EQ(best, 0);
  EXPECT_EQ(std::vector<double>(dist, dist + 3), std::vector<double>(3, FAR_AWAY));
  EXPECT_EQ(std::vector<double>(shift, shift + 3), std::vector<double>(3, 0));  // never left unset

  // The arrays are set back to -1 before each routine, so that values left by the previous one
  // cannot satisfy the checks.
  dist[0] = dist[1] = dist[2] = -1;
  best = -1;
  EXPECT_EQ(linearScaling(query.data(), 10, ref.data(), 4, 0.5, 1.5, 3, 9, dist, work1, best), FAR_AWAY);
  EXPECT_EQ(best, 0);
  EXPECT_EQ(std::vector<double>(dist, dist + 3), std::vector<double>(3, FAR_AWAY));

  SCALEDVECSET set;
  linearScaledVecCreate(query.data(), 10, 0.5, 1.5, 3, &set);
  dist[0] = dist[1] = dist[2] = -1;
  best = -1;
  shift[0] = shift[1] = shift[2] = -1;
  best = -1;
  EXPECT_EQ(linearScaling2(&set, ref.data(), 4, 9, dist, shift, work1, best, 1.0), FAR_AWAY);
  EXPECT_EQ(best, 0);
  EXPECT_EQ(std::vector<double>(dist, dist + 3), std::vector<double>(3, FAR_AWAY));
  EXPECT_EQ(std::vector<double>(shift, shift + 3), std::vector<double>(3, 0));
  linearScaledVecFree(&set);

  // A set without versions: nothing to read or write.
  SCALEDVECSET empty = {0, 0, 0, 0, nullptr, nullptr};
  best = -1;
  // With resolution 0 the output and work pointers may be null, because no version touches them.
  EXPECT_EQ(linearScaling2(&empty, ref.data(), 4, 1, nullptr, nullptr, nullptr, best, 1.0), FAR_AWAY);
  EXPECT_EQ(best, 0);
}

// len 10 over ratios 0.01, 0.51, 1.01: lengths 0, 5 and 10 (rounded and
// truncated alike). The empty version is skipped, the others compared; the
// query is the reference less 7, so ratio 1.01 (the query itself) is best.
TEST(LinearScaling, VersionsOfLengthZeroAreSkipped) {
  std::vector<double> ref = randomWalk(10, 5, 60), query(10);
  for (int i = 0; i < 10; i++) query[i] = ref[i] - 7;
  const double lo = 0.01, up = 1.01;
  // Shared by the three routines: version 0 must read as not compared, the other two as compared.
  // The older form reports no shifts and passes nullptr.
  const auto checkSkipped = [](const double* dist, const double* shift, const char* routine) {
    EXPECT_EQ(dist[0], FAR_AWAY) << routine;
    if (shift != nullptr) {
      EXPECT_EQ(shift[0], 0) << routine;
    }
    EXPECT_LT(dist[1], FAR_AWAY) << routine;
    EXPECT_LT(dist[2], FAR_AWAY) << routine;
  };
  double dist[3], shift[3] = {-1, -1, -1}, work1[10], work2[10];
  int best = -1;
  // The walk is not rounded here, so adding and subtracting 7 leaves rounding errors and the
  // checks need a tolerance.
  EXPECT_NEAR(linearScaling(query.data(), 10, ref.data(), 10, lo, up, 3, 1, dist, shift, work1, work2, best, FAR_AWAY),
              0, 1e-12);
  EXPECT_EQ(best, 2);
  EXPECT_NEAR(shift[2], -7, 1e-12);
  checkSkipped(dist, shift, "linearScaling");

  best = -1;
  linearScaling(query.data(), 10, ref.data(), 10, lo, up, 3, 1, dist, work1, best);
  checkSkipped(dist, nullptr, "older linearScaling");

  SCALEDVECSET set;
  linearScaledVecCreate(query.data(), 10, lo, up, 3, &set);
  EXPECT_EQ(std::vector<int>(set.scaledLen, set.scaledLen + 3), (std::vector<int>{0, 5, 10}));
  // Version 0 still has its row of 10 slots, which read as zero, so the row of version 1 starts at
  // 10 as usual.
  EXPECT_EQ(std::vector<double>(set.scaledPitch, set.scaledPitch + 10), std::vector<double>(10, 0));  // not written
  shift[0] = -1;
  best = -1;
  EXPECT_NEAR(linearScaling2(&set, ref.data(), 10, 2, dist, shift, work1, best, FAR_AWAY), 0, 1e-12);
  EXPECT_EQ(best, 2);
  checkSkipped(dist, shift, "linearScaling2");
  linearScaledVecFree(&set);

  // The best is taken among the compared versions only, even when their
  // distance is above 2147483647: version 1 overflows to Inf (no bound).
  double rows[4] = {0, 0, 1e200, -1e200}, zeros[2] = {0, 0};
  int lengths[] = {0, 2};
  SCALEDVECSET huge = {0, 0, 2, 2, rows, lengths};
  best = -1;
  // Version 1 has mean 0, and squaring 1e200 overflows to Inf. It must still win over version 0,
  // whose reported 2147483647 is smaller but marks a version that was skipped. The infinite bound
  // keeps it from being abandoned.
  EXPECT_EQ(linearScaling2(&huge, zeros, 2, 2, dist, shift, work1, best, INFINITY), INFINITY);
  EXPECT_EQ(best, 1);
  EXPECT_EQ(dist[0], FAR_AWAY);
}

// Octave stretches with interp1, shifts by median or mean and measures each
// ratio, for rounded lengths (linearScaling), the lengths of the prepared
// set (linearScaling2) and the older form without shift.
TEST(LinearScaling, AgreesWithOctave) {
  if (!octaveAvailable()) GTEST_SKIP() << "octave-cli not found";
  std::vector<double> query = randomWalk(23, 11, 60), ref = randomWalk(30, 12, 62);
  const double lo = 0.6, up = 1.4;
  const int res = 9;
  // The script repeats lo, up, res and the value of FAR_AWAY as its own literals, so a change to
  // the C++ constants has to be made there too. Entries behind a break keep F, the mark for a
  // version that does not fit.
  std::string script = "p = " + octaveVector(query) + "; r = " + octaveVector(ref) +
                       "; lo = 0.6; up = 1.4; res = 9; len = numel(p); n = numel(r); F = 2147483647;\n"
                       "stretch = @(L) interp1(1:len, p, linspace(1, len, L));\n"
                       "D1 = F * ones(1, res); S1 = zeros(1, res); D2 = D1; S2 = S1; C1 = D1; C2 = D1; O1 = D1; "
                       "O2 = D1;\n"
                       "for i = 0:res-1\n"
                       "  L = round((i * (up - lo) / (res - 1) + lo) * len); if L > n, break; end\n"
                       "  y = stretch(L); d = y - r(1:L);\n"
                       "  S1(i+1) = median(d); D1(i+1) = sum(abs(y - S1(i+1) - r(1:L))) / L;\n"
                       "  S2(i+1) = mean(d); D2(i+1) = sum((y - S2(i+1) - r(1:L)).^2) / L;\n"
                       "end\n"
                       "for i = 0:res-1\n"
                       "  L = fix(len * (lo + i * (up - lo) / (res - 1))); if L > n, break; end\n"
                       "  y = stretch(L); d = y - r(1:L);\n"
                       "  C1(i+1) = sum(abs(y - median(d) - r(1:L))) / L;\n"
                       "  C2(i+1) = sum((y - mean(d) - r(1:L)).^2) / L;\n"
                       "end\n"
                       "for i = 0:res-1\n"
                       "  L = fix((i * (up - lo) / (res - 1) + lo) * len); if L > n, break; end\n"
                       "  y = stretch(L); O1(i+1) = sum(abs(y - r(1:L))) / L; O2(i+1) = sum((y - r(1:L)).^2) / L;\n"
                       "end\n"
                       "printf('%.17g\\n', [D1 S1 D2 S2 C1 C2 O1 O2]);\n";
  std::vector<double> e = octaveValues(script);
  // Eight blocks of res numbers each, in the order of the final printf: D1, S1, D2, S2, C1, C2,
  // O1, O2. The blocks differ in how the length is formed: ratio 0.6 of 23 values is 13.8, which
  // D1 rounds to 14 while C1 and O1 cut it to 13.
  ASSERT_EQ(e.size(), 8u * res);
  auto expect = [&](int block, int i) { return e[block * res + i]; };
  // FAR_AWAY has to match exactly, as it marks a version left out. Other values get a tolerance
  // that grows with their size, because both sides add up rounded terms.
  auto near = [](double got, double want, const std::string& what) {
    if (want == FAR_AWAY)
      EXPECT_EQ(got, FAR_AWAY) << what;
    else
      EXPECT_NEAR(got, want, 1e-9 * (1 + std::fabs(want))) << what;
  };

  SCALEDVECSET set;
  linearScaledVecCreate(query.data(), 23, lo, up, res, &set);
  const int maxLen = set.maxLen;
  for (int distType : {1, 2}) {
    double dist[res], shift[res];
    // The longest version is 1.4 * 23, about 32 values, so 40 slots are enough for either way of
    // forming the length.
    std::vector<double> work1(40), work2(40);
    int best = -1;
    // Type 1 reads blocks 0 and 1, type 2 blocks 2 and 3; the shifts directly follow their
    // distances.
    int dBlock = distType == 1 ? 0 : 2, sBlock = dBlock + 1;
    double got = linearScaling(query.data(), 23, ref.data(), 30, lo, up, res, distType, dist, shift, work1.data(),
                               work2.data(), best, FAR_AWAY);
    int compared = 0;
    for (int i = 0; i < res; i++) {
      std::string what = "linearScaling distType " + std::to_string(distType) + " ratio " + std::to_string(i);
      near(dist[i], expect(dBlock, i), what);
      // Shifts are compared only where Octave measured a version; elsewhere its block holds just
      // the initial zero.
      if (expect(dBlock, i) != FAR_AWAY) {
        near(shift[i], expect(sBlock, i), what + " shift");
        compared++;
      }
    }
    // Guards against an empty test: several ratios must have been measured, and at least one must
    // have been too long.
    EXPECT_GT(compared, 3);
    EXPECT_LT(compared, res);  // the longest ratios do not fit
    EXPECT_EQ(got, dist[best]);
    for (int i = 0; i < res; i++) EXPECT_LE(got, dist[i]);

    // A fresh copy of the prepared rows, since linearScaling2 shifts them.
    SCALEDVECSET copy = set;
    std::vector<double> rows(set.scaledPitch, set.scaledPitch + res * maxLen);
    // The copy still shares scaledLen with set but shifts its own rows, so set stays usable for
    // the second distance type. Only set is freed at the end.
    copy.scaledPitch = rows.data();
    std::vector<double> work(maxLen);
    linearScaling2(&copy, ref.data(), 30, distType, dist, shift, work.data(), best, FAR_AWAY);
    for (int i = 0; i < res; i++)
      near(dist[i], expect(distType == 1 ? 4 : 5, i),
           "linearScaling2 distType " + std::to_string(distType) + " version " + std::to_string(i));

    linearScaling(query.data(), 23, ref.data(), 30, lo, up, res, distType, dist, work1.data(), best);
    for (int i = 0; i < res; i++)
      near(dist[i], expect(distType == 1 ? 6 : 7, i),
           "older linearScaling distType " + std::to_string(distType) + " ratio " + std::to_string(i));
  }
  linearScaledVecFree(&set);
}

// The reference has 12 values, so the versions of 5 and 10 fit and the bad type is met at a real
// comparison; without a fitting version it goes unnoticed. The message is compared whole,
// including the position it names in the library.
TEST(LinearScaling, UnknownDistanceTypeFailsAtTheFirstComparison) {
  std::vector<double> query = randomWalk(10, 2, 60), ref = randomWalk(12, 3, 60);
  double dist[3], shift[3], work1[15], work2[15];
  int best;
  EXPECT_EQ(thrownText([&] {
              linearScaling(query.data(), 10, ref.data(), 12, 0.5, 1.5, 3, 3, dist, shift, work1, work2, best, 1e9);
            }),
            "Unknown distance type (line 410 of lib/utility/utility)");
  SCALEDVECSET set;
  linearScaledVecCreate(query.data(), 10, 0.5, 1.5, 3, &set);
  EXPECT_EQ(thrownText([&] { linearScaling2(&set, ref.data(), 12, 0, dist, shift, work1, best, 1e9); }),
            "Unknown distance type (line 491 of lib/utility/utility)");
  linearScaledVecFree(&set);
  double s;
  int pos;
  EXPECT_EQ(thrownText([&] { lrShiftDist(query.data(), 3, ref.data(), 5, -1, s, pos); }),
            "Unknown distance type (line 530 of lib/utility/utility)");
  // The older form fails inside the distance.
  hostStubOutput().clear();
  // This form reports the bad type differently: a HostError is thrown and the message goes to the
  // captured output, not into a const char*.
  EXPECT_THROW(linearScaling(query.data(), 10, ref.data(), 12, 0.5, 1.5, 3, 3, dist, work1, best), HostError);
  EXPECT_EQ(hostStubOutput(), "Unknown method!\n");
}

struct ShiftCase {
  std::vector<double> a, b;
  int distType;
  double dist, shift;
  int pos;
  const char* why;
};

// The shorter vector slides along the longer one and gets its own shift at each offset. The
// distance is a plain sum, not divided by the length. {1, 3} on {0, 0, 10, 14} gives 2 at offset 0
// (mean 2, deviations -1 and 1), 32 at offset 1 and 2 at offset 2.
TEST(LrShiftDist, BestPlacementOfTheShorterVector) {
  const ShiftCase cases[] = {
      {{1, 2}, {5, 1, 2, 9}, 1, 0, 0, 1, "exact match at offset 1"},
      {{5, 1, 2, 9}, {1, 2}, 1, 0, 0, 1, "the arguments exchanged"},
      {{11, 12}, {5, 1, 2, 9}, 1, 0, 10, 1, "a transposed match"},
      {{1, 3}, {0, 0, 10, 14}, 2, 2, 2, 0, "mean shift; offsets 0 and 2 tie, the earliest wins"},
      // {1, 2, 3} on {4, 4, 9}: differences {-3, -2, -6}, median -3,
      // distance |4 - 4| + |5 - 4| + |6 - 9| = 4.
      {{1, 2, 3}, {4, 4, 9}, 1, 4, -3, 0, "equal lengths: one placement"},
      {{}, {1, 2}, 1, FAR_AWAY, FAR_AWAY, -1, "empty first vector"},
      {{1, 2}, {}, 2, FAR_AWAY, FAR_AWAY, -1, "empty second vector"},
  };
  for (const ShiftCase& c : cases) {
    // No case expects -7, so an output that is left unwritten fails the check, also for empty
    // input.
    double shift = -7;
    int pos = -7;
    double d = lrShiftDist(c.a.data(), static_cast<int>(c.a.size()), c.b.data(), static_cast<int>(c.b.size()),
                           c.distType, shift, pos);
    EXPECT_EQ(d, c.dist) << c.why;
    EXPECT_EQ(shift, c.shift) << c.why;
    EXPECT_EQ(pos, c.pos) << c.why;
  }
}

TEST(LinearScaling, RefusesSizesThatCannotBeStretchedOrIndexed) {
  const double pitch[] = {60, 61, 62, 63, 64, 65, 66, 67, 68, 69};
  double dist[4], shift[4], work1[40], work2[40], work[40];
  int best;
  SCALEDVECSET set;
  // Version 1 claims 12 values in rows with room for 10. The reference passed with it has 20, so
  // the version is not too long for that, and the refusal must come from the room check.
  int longLen[] = {5, 12};
  double rows[20] = {};
  SCALEDVECSET beyondRoom = {0, 0, 2, 10, rows, longLen};
  SCALEDVECSET noVersion = {0, 0, -1, 10, rows, longLen};
  // Each call is wrapped in a lambda so that it runs only inside thrownText. expected is just a
  // part of the message, the part that names the offending size.
  const struct {
    std::function<void()> call;
    const char* expected;
  } cases[] = {
      {[&] { linearScaledVecCreate(pitch, 10, 0.5, 1.5, 1, &set); }, "resolution=1"},
      {[&] { linearScaledVecCreate(pitch, 0, 0.5, 1.5, 3, &set); }, "len=0"},
      {[&] { linearScaledVecCreate(pitch, 10, 1.5, 0.5, 3, &set); }, "lowerRatio <= upperRatio"},
      {[&] { linearScaledVecCreate(pitch, 10, 0.5, 1e9, 3, &set); }, "do not fit an int"},
      {[&] { linearScaling(pitch, 10, pitch, 10, 0.5, 1.5, 1, 1, dist, shift, work1, work2, best, 1.0); },
       "resolution=1"},
      {[&] { linearScaling(pitch, 0, pitch, 10, 0.5, 1.5, 3, 1, dist, shift, work1, work2, best, 1.0); }, "len=0"},
      {[&] { linearScaling(pitch, 10, pitch, 10, 0.5, 1.5, 0, 1, dist, work, best); }, "resolution=0"},
      {[&] { linearScaling2(&beyondRoom, pitch, 20, 1, dist, shift, work, best, 1.0); }, "more than the room of 10"},
      {[&] { linearScaling2(&noVersion, pitch, 20, 1, dist, shift, work, best, 1.0); }, "resolution=-1"},
      {[&] { vecResample(pitch, 0, work, 3); }, "0 values to 3"},
      {[&] { vecResample(pitch, 10, work, 0); }, "10 values to 0"},
      {[&] {
         // Unlike vecResample, which fills every point from a single value, the int version
         // refuses to stretch one value to several.
         int one[] = {4}, out[3];
         vecResampleInt(one, 1, out, 3);
       },
       "1 values to 3"},
  };
  for (const auto& c : cases) {
    std::string msg = thrownText(c.call);
    // A call that throws nothing fails here as well, since the substitute text contains none of
    // the expected parts.
    EXPECT_NE(msg.find(c.expected), std::string::npos) << msg;
    EXPECT_NE(msg.find("of lib/utility/utility)"), std::string::npos) << msg;
  }
}
}  // namespace
