// Sums, means, extrema, distances, rounding and printing of vectors.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <iostream>
#include <limits>
#include <sstream>
#include <vector>

#include "hostStub.h"
#include "octaveOracle.h"
#include "utility.h"

namespace {
// Checks vector arithmetic, packing, rounding and printing on arrays whose results can be worked
// out by hand, so most comparisons are exact. Many inputs sit at the edge of the int range, where
// a 32-bit intermediate would overflow, or contain this NaN, for which ordered comparisons are
// false. Text reaches the tests by two routes: captureCout redirects std::cout, while messages of
// the host go to the shared hostStubOutput buffer, which is cleared before use. A call that would
// end the host program shows up as a HostError exception.
const double NaN = std::numeric_limits<double>::quiet_NaN();

TEST(VecSum, EmptyIsZeroAndIntSumsDoNotOverflowOnTheWay) {
  // A null pointer is allowed as long as the length is 0.
  EXPECT_EQ(vecSum<int>(nullptr, 0), 0);
  EXPECT_EQ(vecSum<double>(nullptr, 0), 0.0);
  // The running sum passes INT_MAX, the total does not.
  int v[] = {INT_MAX, 1, -2};
  // INT_MAX + 1 is reached halfway, so the sum has to be kept in a type wider than int.
  EXPECT_EQ(vecSum(v, 3), INT_MAX - 1);
  float f[] = {0.5f, 0.25f};
  EXPECT_FLOAT_EQ(vecSum(f, 2), 0.75f);
}

// 3 / 2 gives 1 and -3 / 2 gives -1. The three INT_MAX values add up to 6442450941, which needs a
// wide sum before the division brings it back into range.
TEST(VecMean, IntTruncatesTowardZeroAndIsExact) {
  int a[] = {1, 2};
  int b[] = {-1, -2};
  int big[] = {INT_MAX, INT_MAX, INT_MAX};
  EXPECT_EQ(vecMean(a, 2), 1);
  EXPECT_EQ(vecMean(b, 2), -1);
  EXPECT_EQ(vecMean(big, 3), INT_MAX);
  EXPECT_EQ(vecMean<int>(nullptr, 0), 0);  // no division by zero
  double d[] = {1, 2};
  EXPECT_DOUBLE_EQ(vecMean(d, 2), 1.5);
}

TEST(VecExtrema, FirstOccurrenceAndNaN) {
  double one[] = {4};
  EXPECT_EQ(vecMax(one, 1), 4);
  EXPECT_EQ(vecMin(one, 1), 4);
  double v[] = {3, 7, 7};
  int index = -1;
  // This overload also reports the position. 7 occurs at 1 and 2, and the first one wins, so an
  // equal value must not replace the best.
  EXPECT_EQ(vecMax(v, 3, index), 7);
  EXPECT_EQ(index, 1);
  double w[] = {5, 2, 9, 2};
  EXPECT_EQ(vecMin(w, 4, index), 2);
  EXPECT_EQ(index, 1);
  // Length 1 hides the larger 9. The index still holds 1 from the call before, so it has to be set
  // to 0 even when no later element replaces the first.
  EXPECT_EQ(vecMax(w, 1, index), 5);
  EXPECT_EQ(index, 0);
  // A NaN never replaces the best, but stays when it comes first.
  double laterNaN[] = {1, NaN, 3};
  EXPECT_EQ(vecMax(laterNaN, 3), 3);
  EXPECT_EQ(vecMin(laterNaN, 3), 1);
  double firstNaN[] = {NaN, 1, 3};
  // Nothing compares greater than NaN, so a leading one is kept to the end.
  EXPECT_TRUE(std::isnan(vecMax(firstNaN, 3)));
  int iv[] = {-4, 8, -9};
  EXPECT_EQ(vecMax(iv, 3), 8);
  EXPECT_EQ(vecMin(iv, 3), -9);
}

TEST(VecAbsAndSquares, SumsOfMagnitudes) {
  double v[] = {-5, 3};
  EXPECT_EQ(vecMaxAbs(v, 2), 5);
  EXPECT_EQ(vecSumAbs(v, 2), 8);
  EXPECT_EQ(vecSumSquares(v, 2), 34);
  // (25 + 9) / 2 = 17; no root is taken.
  EXPECT_EQ(vecMeanSquares(v, 2), 17);
  double neg[] = {-2};
  EXPECT_EQ(vecMaxAbs(neg, 1), 2);
}

TEST(VecInnerProduct, IntegerProductsAreSummedIn64Bits) {
  // Each product fits an int; the running sum of the first two does not.
  int a[] = {40000, 40000, -40000};
  int b[] = {40000, 40000, 40000};
  // The sum runs 1.6e9, 3.2e9, 1.6e9, and the middle value exceeds INT_MAX. The extra parentheses
  // keep the macro from splitting its arguments at the comma in the template list.
  EXPECT_EQ((vecInnerProduct<int, int>(a, b, 3)), 1600000000);
  // 50000 * 50000 does not fit an int; the double result holds it exactly.
  int c[] = {50000};
  EXPECT_EQ((vecInnerProduct<double, int>(c, c, 1)), 2500000000.0);
  double x[] = {1.5, 2}, y[] = {2, -1};
  EXPECT_EQ((vecInnerProduct<double, double>(x, y, 2)), 1.0);
  EXPECT_EQ((vecInnerProduct<double, double>(x, y, 0)), 0.0);
}

// INT_MAX - INT_MIN is 4294967295, which no int can hold, so the operands must be widened before
// subtracting. Adding |3 - 5| = 2 gives the expected total.
TEST(VecSumAbsDiff, ExactForExtremeIntegers) {
  int a[] = {INT_MAX, 3}, b[] = {INT_MIN, 5};
  EXPECT_EQ((vecSumAbsDiff<double, int>(a, b, 2)), 4294967297.0);
  int c[] = {1, 7}, d[] = {4, 2};
  EXPECT_EQ((vecSumAbsDiff<int, int>(c, d, 2)), 8);
  double e[] = {0.5, -1}, f[] = {1, 1};
  EXPECT_EQ((vecSumAbsDiff<double, double>(e, f, 2)), 2.5);
  EXPECT_EQ((vecSumAbsDiff<double, double>(e, f, 0)), 0.0);
}

TEST(VecMinus, VectorAndScalarInPlace) {
  double a[] = {5, 7}, b[] = {1, 10}, out[2];
  vecMinus(a, b, 2, out);
  EXPECT_EQ(out[0], 4);
  EXPECT_EQ(out[1], -3);
  // The scalar overload may write its result over its own input.
  vecMinus(a, 2.0, 2, a);
  EXPECT_EQ(a[0], 3);
  EXPECT_EQ(a[1], 5);
}

// The last argument picks the measure: 2 gives 9 + 16 = 25, 1 gives 3 + 4 = 7.
TEST(VecDistance, L1AndSquaredEuclidean) {
  double a[] = {0, 0}, b[] = {3, 4};
  EXPECT_EQ(vecDistance(a, b, 2, 2), 25);  // squared, no root
  EXPECT_EQ(vecDistance(a, b, 2, 1), 7);
  EXPECT_EQ(vecDistance(a, b, 0, 1), 0);
}

// a and b must have equal length, since only the size of a is passed on.
struct Distance2Case {
  std::vector<double> a, b;
  int type;
  double bound, expected;
  const char* why;
};

TEST(VecDistance2, AbandonsOnlyWhenStrictlyAboveBound) {
  // The finite value that marks an abandoned distance, not a floating-point infinity.
  const double INF = 2147483647.0;
  // The bound is compared after each added term. {3, 3} runs 3, then 6 > 5, and is given up; {3,
  // 4} squared runs 9, then 25, which passes 25 but not 24. Without terms no comparison takes
  // place, so even bound -1 yields 0.
  const Distance2Case cases[] = {
      {{3, 2}, {0, 0}, 1, 5, 5, "a sum equal to the bound is kept"},
      {{3, 3}, {0, 0}, 1, 5, INF, "a sum above the bound is abandoned"},
      {{1, 1}, {1, 1}, 1, -1, INF, "a negative bound abandons after the first term"},
      {{3, 4}, {0, 0}, 2, 24, INF, "squared terms are compared"},
      {{3, 4}, {0, 0}, 2, 25, 25, "squared sum equal to bound"},
      {{9, 9}, {0, 0}, 1, NaN, 18, "a NaN bound never abandons"},
      {{}, {}, 1, -1, 0, "no terms"},
  };
  for (const Distance2Case& c : cases)
    EXPECT_EQ(vecDistance2(c.a.data(), c.b.data(), static_cast<int>(c.a.size()), c.type, c.bound), c.expected)
        << c.why;
}

// The second call has length 0 and still fails, so the type must be checked before or apart from
// the loop over elements. Clearing in between keeps the first message out of the second
// comparison.
TEST(VecDistance, UnknownTypePrintsAndEndsTheCallEvenWithoutElements) {
  double a[] = {1}, b[] = {2};
  hostStubOutput().clear();
  EXPECT_THROW(vecDistance(a, b, 1, 3), HostError);
  EXPECT_EQ(hostStubOutput(), "Unknown method!\n");
  hostStubOutput().clear();
  EXPECT_THROW(vecDistance2(a, b, 0, 0, 10.0), HostError);
  EXPECT_EQ(hostStubOutput(), "Unknown method!\n");
}

// Only neighbours of strictly opposite sign count. In 1, 0, -1 neither pair qualifies, so a change
// of sign by way of zero gives 0.
TEST(VecZcr, ZeroNeverCounts) {
  int throughZero[] = {1, 0, -1};
  int alternating[] = {1, -1, 1};
  EXPECT_EQ(vecZcr(throughZero, 3), 0);
  EXPECT_EQ(vecZcr(alternating, 3), 2);
  double d[] = {-0.5, 0.5, 0.25, -2};
  EXPECT_EQ(vecZcr(d, 4), 2);
  EXPECT_EQ(vecZcr(d, 0), 0);
}

// Non-zero entries move to the front in place, the rest is filled with zeros, and the count is
// returned. NaN differs from zero and is therefore kept.
TEST(PackNonZeroElement, KeepsOrderAndCountsNaN) {
  int v[] = {0, 5, 0, 7};
  EXPECT_EQ(packNonZeroElement(v, 4), 2);
  EXPECT_EQ(std::vector<int>(v, v + 4), (std::vector<int>{5, 7, 0, 0}));
  double d[] = {0, NaN, 0, 2};
  EXPECT_EQ(packNonZeroElement(d, 4), 2);
  EXPECT_TRUE(std::isnan(d[0]));
  EXPECT_EQ(d[1], 2);
  EXPECT_EQ(d[2], 0);
  EXPECT_EQ(d[3], 0);
}

// Here -1 marks an empty place, and the freed tail is filled with -1 again.
TEST(PackCharIndex, MovesEntriesBeforeTheEmptyMarks) {
  double v[] = {-1, 4, -1, 2};
  packCharIndex(v, 4);
  EXPECT_EQ(std::vector<double>(v, v + 4), (std::vector<double>{4, 2, -1, -1}));
  double w[] = {-1, NaN, 3};
  packCharIndex(w, 3);
  EXPECT_TRUE(std::isnan(w[0]));
  EXPECT_EQ(w[1], 3);
  EXPECT_EQ(w[2], -1);
}

// Adding 0.5 and truncating is not enough: 0.49999999999999994 + 0.5 rounds to 1.0 in double, yet
// the answer must be 0. Values outside the int range have to be caught before the cast, which is
// undefined for them, as it is for NaN.
TEST(MyRound, HalvesAwayFromZeroAndSaturates) {
  const struct {
    double x;
    int expected;
    const char* why;
  } cases[] = {
      {2.5, 3, "half up"},
      {-2.5, -3, "half down"},
      {0.4, 0, "small"},
      {0, 0, "zero"},
      {-0.5, -1, "negative half"},
      {-0.4, 0, "small negative"},
      {0.49999999999999994, 0, "largest double below a half"},
      {-0.49999999999999994, 0, "smallest double above minus a half"},
      {NaN, 0, "NaN gives 0"},
      {1e10, INT_MAX, "above the int range"},
      {-1e10, INT_MIN, "below the int range"},
      {2147483646.6, INT_MAX, "rounds up to the largest int"},
      {2147483647.5, INT_MAX, "rounds beyond the largest int"},
      {-2147483648.4, INT_MIN, "rounds to the smallest int"},
      {-2147483648.5, INT_MIN, "rounds beyond the smallest int"},
      {std::numeric_limits<double>::infinity(), INT_MAX, "infinity"},
      {-std::numeric_limits<double>::infinity(), INT_MIN, "minus infinity"},
  };
  for (const auto& c : cases) EXPECT_EQ(myRound(c.x), c.expected) << c.why;
  EXPECT_EQ(myRound(2.5f), 3);
  EXPECT_EQ(myRound(-1.5f), -2);
}

TEST(MyRound, AgreesWithOctaveRound) {
  if (!octaveAvailable()) GTEST_SKIP() << "octave-cli not found";
  std::vector<double> x;
  // Steps of 0.25 are exact in binary, so the halves between -10 and 10 are true ties. Octave's
  // round also takes them away from zero.
  for (int i = -40; i <= 40; i++) x.push_back(i * 0.25);
  x.push_back(32767.5);
  x.push_back(-32768.5);
  x.push_back(123456.49999);
  std::vector<double> expected =
      octaveValues("x = " + octaveVector(x) + "; printf('%.17g\\n', round(x));\n");
  ASSERT_EQ(expected.size(), x.size());
  for (size_t i = 0; i < x.size(); i++) EXPECT_EQ(myRound(x[i]), expected[i]) << "x = " << x[i];
}

TEST(IntDiv, RoundsHalfAwayFromZero) {
  EXPECT_EQ(intDiv(3, 2), 2);
  EXPECT_EQ(intDiv(-3, 2), -2);
  EXPECT_EQ(intDiv(1, 3), 0);
  EXPECT_EQ(intDiv(2, 3), 1);
  EXPECT_EQ(intDiv(0, 5), 0);
  // 1073741823.5 rounds up. Adding half the divisor to INT_MAX in int arithmetic would overflow.
  EXPECT_EQ(intDiv(INT_MAX, 2), 1073741824);
  EXPECT_EQ(intDiv(INT_MIN, 2), -1073741824);
}

TEST(Double2intVec, RoundsEachSampleAndConvertsBack) {
  double in[] = {1.5, -1.5, 32767.0, -32768.0, NaN};
  int out[5];
  double back[5];
  double2intVec(in, 5, out);
  // NaN becomes 0. Converting back does not restore the fractions: 1.5 returns as 2.
  EXPECT_EQ(std::vector<int>(out, out + 5), (std::vector<int>{2, -2, 32767, -32768, 0}));
  int2doubleVec(out, 5, back);
  EXPECT_EQ(std::vector<double>(back, back + 5), (std::vector<double>{2, -2, 32767, -32768, 0}));
}

// Swaps the buffer behind std::cout while body runs. body is a plain function pointer, so lambdas
// passed in cannot capture, and it must return normally, because the old buffer is put back only
// afterwards.
std::string captureCout(void (*body)()) {
  std::ostringstream captured;
  std::streambuf* old = std::cout.rdbuf(captured.rdbuf());
  body();
  // This has to happen before captured is destroyed, or std::cout would keep pointing at a dead
  // buffer.
  std::cout.rdbuf(old);
  return captured.str();
}

TEST(VecPrint, BlankAfterEveryValue) {
  // Without a name the label is "vec". The blank after the last value, just before the newline, is
  // part of the expected text.
  EXPECT_EQ(captureCout([] {
              double v[] = {1, 2.5};
              vecPrint(v, 2);
            }),
            "vec = 1 2.5 \n");
  EXPECT_EQ(captureCout([] {
              double v[] = {-3};
              vecPrint(v, 1, "pitch");
            }),
            "pitch = -3 \n");
}

// Both routes are checked, std::cout and the host's buffer, and both must stay empty.
TEST(MyPrintf, PrintsNothing) {
  hostStubOutput().clear();
  EXPECT_EQ(captureCout([] { myPrintf("%d\n", 5); }), "");
  EXPECT_EQ(hostStubOutput(), "");
}
}  // namespace
