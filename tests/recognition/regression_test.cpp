// regression: row-pointer matrix operations, the recursive least-squares
// estimate kept between calls, and the polynomial fit over it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "hostStub.h"
#include "plainRegression.h"
#include "regression.h"
#include "sameBits.h"
#include "simdTargets.h"
#include "utility.h"

namespace {

// A rows x cols row-pointer matrix filled row by row from values.
struct Matrix {
  Matrix(int r, int c, std::vector<double> values = {})
      : rows(r), m(reinterpret_cast<double**>(fisCreateMatrix(r, c, sizeof(double)))) {
    for (size_t k = 0; k < values.size(); k++) m[k / c][k % c] = values[k];
  }
  ~Matrix() { fisFreeMatrix(reinterpret_cast<void**>(m), rows); }
  double at(int i, int j) const { return m[i][j]; }
  int rows;
  double** m;
};

TEST(MatrixOps, HandComputedProductsAndInPlaceForms) {
  Matrix A(2, 3, {1, 2, 3, 4, 5, 6}), B(3, 2, {7, 8, 9, 10, 11, 12}), C(2, 2);
  matMultiply<double>(A.m, B.m, 2, 3, 2, C.m);
  EXPECT_EQ(C.at(0, 0), 58);
  EXPECT_EQ(C.at(0, 1), 64);
  EXPECT_EQ(C.at(1, 0), 139);
  EXPECT_EQ(C.at(1, 1), 154);

  Matrix T(3, 2);
  matTranspose<double>(A.m, 2, 3, T.m);
  for (int i = 0; i < 2; i++)
    for (int j = 0; j < 3; j++) EXPECT_EQ(T.at(j, i), A.at(i, j));

  // The scalar form scales in place; subtract and add write over an operand.
  matMultiplyScalar<double>(0.5, C.m, 2, 2, C.m);
  EXPECT_EQ(C.at(1, 1), 77);
  Matrix D(2, 2, {1, 1, 1, 1});
  matSubtract<double>(C.m, D.m, 2, 2, D.m);
  EXPECT_EQ(D.at(0, 0), 28);
  EXPECT_EQ(D.at(1, 0), 68.5);
  matAdd<double>(D.m, C.m, 2, 2, C.m);
  EXPECT_EQ(C.at(0, 1), 63);
}

// Every test starts from a fresh estimate, as a freshly loaded module does.
class Solver : public ::testing::Test {
 protected:
  void SetUp() override {
    adaptiveSolverReset();
    plain::adaptiveSolverReset();
  }
  void TearDown() override {
    adaptiveSolverReset();
    plain::adaptiveSolverReset();
  }
};

TEST_F(Solver, FirstAndSecondUpdateOfOneRegressor) {
  const double a[] = {1}, two[] = {2}, zero[] = {0};
  double P = 0;
  const double out = adaptiveSolverStep(a, 1, two, 1, 1.0, &P);
  // S = 1e6 - 1e12 / (1 + 1e6) loses about five digits to cancellation.
  const double s1 = 1e6 / (1 + 1e6);
  EXPECT_NEAR(P, 2 * s1, 1e-10);
  EXPECT_EQ(out, P);
  int n = 0, len = 0;
  ASSERT_TRUE(adaptiveSolverSizes(n, len));
  EXPECT_EQ(n, 1);
  EXPECT_EQ(len, 1);

  // The second update sees S = s1: S becomes s1 / (1 + s1) and P moves
  // that share of the way to the new target.
  const double s2 = s1 / (1 + s1);
  const double expected = 2 * s1 + s2 * (0 - 2 * s1);
  adaptiveSolverStep(a, 1, zero, 1, 1.0, &P);
  EXPECT_NEAR(P, expected, 1e-10);
}

TEST_F(Solver, ThreeObservationsGiveTheExactSolution) {
  const double rows[3][2] = {{1, 0}, {0, 1}, {1, 1}}, targets[3] = {1, 2, 3};
  double P[2];
  for (int i = 0; i < 3; i++) adaptiveSolverStep(rows[i], 2, &targets[i], 1, 1.0, P);
  EXPECT_NEAR(P[0], 1, 1e-5);
  EXPECT_NEAR(P[1], 2, 1e-5);
}

TEST_F(Solver, BulkRowsAndSeveralTargetsColumnMajor) {
  // A X = B with X = [1 -1; 2 0.5] exactly; rows of A are the regressors.
  const double A[] = {1, 0, 1, 2, 0, 1, 1, -1};   // 4 x 2
  std::vector<double> B(8);
  const double X0[] = {1, 2, -1, 0.5};            // 2 x 2
  for (int i = 0; i < 4; i++)
    for (int j = 0; j < 2; j++) B[i + 4 * j] = A[i] * X0[2 * j] + A[i + 4] * X0[1 + 2 * j];
  double X[4];
  adaptiveSolverBulk(A, 4, 2, B.data(), 2, 1.0, X);
  for (int k = 0; k < 4; k++) EXPECT_NEAR(X[k], X0[k], 1e-5) << k;
}

TEST_F(Solver, SecondFitContinuesUntilReset) {
  const double x[] = {0, 1, 2}, y1[] = {1, 3, 5}, y2[] = {4, 3, 2};
  double coef[2];
  polyfit(x, 3, y1, 1, coef);
  EXPECT_NEAR(coef[0], 2, 1e-5);
  EXPECT_NEAR(coef[1], 1, 1e-5);
  // Least-squares line through all six points: slope 0.5, intercept 2.5.
  polyfit(x, 3, y2, 1, coef);
  EXPECT_NEAR(coef[0], 0.5, 1e-5);
  EXPECT_NEAR(coef[1], 2.5, 1e-5);

  adaptiveSolverReset();
  int n = 0, len = 0;
  EXPECT_FALSE(adaptiveSolverSizes(n, len));
  double fresh[2];
  polyfit(x, 3, y1, 1, fresh);
  adaptiveSolverReset();
  polyfit(x, 3, y1, 1, coef);
  EXPECT_EQ(coef[0], fresh[0]);
  EXPECT_EQ(coef[1], fresh[1]);
}

TEST_F(Solver, OtherSizesAreRefusedAndLeaveTheEstimate) {
  const double a[] = {1, 2}, b[] = {3}, c[] = {-1, 0.5}, d[] = {-1};
  double P[2];
  adaptiveSolverStep(a, 2, b, 1, 1.0, P);
  for (int n : {1, 3}) {
    try {
      adaptiveSolverStep(a, n, b, 1, 1.0, P);
      FAIL() << "n = " << n << " was accepted";
    } catch (const char* message) {
      EXPECT_NE(std::strstr(message, "2 x 1"), nullptr) << message;
      EXPECT_NE(std::strstr(message, "clear the module"), nullptr) << message;
    }
  }
  EXPECT_THROW(adaptiveSolverStep(a, 2, b, 0, 1.0, P), const char*);
  adaptiveSolverStep(c, 2, d, 1, 1.0, P);

  // Two updates on a fresh estimate give the same parameters.
  adaptiveSolverReset();
  double fresh[2];
  adaptiveSolverStep(a, 2, b, 1, 1.0, fresh);
  adaptiveSolverStep(c, 2, d, 1, 1.0, fresh);
  EXPECT_EQ(P[0], fresh[0]);
  EXPECT_EQ(P[1], fresh[1]);
}

// exactPowers and vandermondeRows against std::pow, bit for bit: kinds of
// x where a product chain and pow part (x*x*x is not pow(x, 3) for about a
// quarter of uniform x), where a square lies exactly half-way between two
// doubles, exact integer powers, powers of two, and values outside the
// carried range.
TEST(ExactPowers, EqualPowBitForBit) {
  std::mt19937_64 rng(17);
  std::uniform_real_distribution<double> unit(-3, 3);
  struct Kind {
    const char* why;
    std::function<double()> draw;
  };
  const Kind kinds[] = {
      {"uniform in [-3, 3]", [&] { return unit(rng); }},
      {"27-bit fractions: squares exactly half-way",
       [&] {
         return std::ldexp(static_cast<double>((rng() >> 37) | (1ULL << 26)),
                           -26 + static_cast<int>(rng() % 21) - 10);
       }},
      {"years with fractions", [&] { return 1950 + 70 * std::fabs(unit(rng)) / 3; }},
      {"whole numbers", [&] { return std::round(unit(rng) * 1000); }},
      {"any bits (NaNs quiet)",
       [&] {
         uint64_t bits = rng();
         if (((bits >> 52) & 0x7ff) == 0x7ff) bits |= 1ULL << 51;
         double x;
         std::memcpy(&x, &bits, sizeof x);
         return x;
       }},
      {"near the carried range", [&] { return std::ldexp(unit(rng), static_cast<int>(rng() % 40) + 80); }},
  };
  // Powers 0 .. 8 by exactPowers; 0 .. 7 by vandermondeRows on every target.
  const int count = 100003;  // not a whole number of vectors
  std::vector<double> xs(count), powers(9), rows(count * 8);
  for (const Kind& kind : kinds) {
    for (double& x : xs) x = kind.draw();
    int mismatches = 0;
    auto check = [&](const std::string& who, double x, int k, double got) {
      const double expected = std::pow(x, k);
      if (std::memcmp(&expected, &got, sizeof expected) != 0 && mismatches++ < 5)
        ADD_FAILURE() << kind.why << ": pow(" << std::hexfloat << x << ", " << k << ") = " << expected << ", "
                      << who << " " << got;
    };
    for (double x : xs) {
      exactPowers(x, 8, powers.data());
      for (int k = 0; k <= 8; k++) check("exactPowers", x, k, powers[k]);
    }
    forEachSimdTarget([&](const std::string& target) {
      vandermondeRows(xs.data(), count, 7, rows.data());
      for (int i = 0; i < count; i++)
        for (int k = 0; k <= 7; k++) check("vandermondeRows on " + target, xs[i], k, rows[i * 8 + 7 - k]);
    });
    EXPECT_EQ(mismatches, 0) << kind.why;
  }
  const double special[] = {0.0, -0.0, 1, -1, 2, 0.5, -0.25, 1e-310, -1e300, HUGE_VAL, -HUGE_VAL, NAN};
  std::vector<double> high(61);
  for (double x : special) {
    exactPowers(x, 60, high.data());
    for (int k = 0; k <= 60; k++) {
      const double expected = std::pow(x, k);
      EXPECT_EQ(std::memcmp(&expected, &high[k], sizeof expected), 0) << std::hexfloat << x << "^" << k;
    }
  }
  exactPowers(3.0, -1, high.data());  // nothing for a negative top
}

// The fixed-size update against the row-pointer steps one call per row
// (plainRegression.h): the same bits in X, in the continued estimate and
// in the output of a later single update, for every fixed size and the
// first general one, one and several targets, forgetting or not, on values
// with zeros of both signs.
TEST_F(Solver, BulkBitsEqualTheRowPointerSteps) {
  std::mt19937 rng(9);
  const double pool[] = {0.0, -0.0, 1, -1, 0.5, 3, -2.25};
  std::uniform_int_distribution<int> pick(0, 6);
  std::normal_distribution<double> noise;
  forEachSimdTarget([&](const std::string& target) {
    for (int cols = 1; cols <= 9; cols++)
      for (int bCols : {1, 3})
        for (double lambda : {1.0, 0.97}) {
          SetUp();
          const int rows = 1100;  // blocks of rows, the last one partial
          std::vector<double> A(rows * cols), B(rows * bCols);
          for (size_t i = 0; i < A.size(); i++) A[i] = i % 3 == 0 ? pool[pick(rng)] : noise(rng);
          for (double& b : B) b = rng() % 4 == 0 ? pool[pick(rng)] : noise(rng);
          std::vector<double> X(cols * bCols), Xplain(cols * bCols);
          const int half = rows / 2;  // two calls: the second continues
          for (int part = 0; part < 2; part++) {
            std::vector<double> Ahalf, Bhalf;
            for (int j = 0; j < cols; j++)
              for (int i = 0; i < half; i++) Ahalf.push_back(A[part * half + i + rows * j]);
            for (int j = 0; j < bCols; j++)
              for (int i = 0; i < half; i++) Bhalf.push_back(B[part * half + i + rows * j]);
            adaptiveSolverBulk(Ahalf.data(), half, cols, Bhalf.data(), bCols, lambda, X.data());
            plain::adaptiveSolverBulk(Ahalf.data(), half, cols, Bhalf.data(), bCols, lambda, Xplain.data());
            EXPECT_TRUE(sameBits(X, Xplain))
                << target << ": " << cols << " x " << bCols << ", lambda " << lambda << ", call " << part;
          }
          // A single update continues the estimate the bulk calls left.
          std::vector<double> P(cols * bCols), Pplain(cols * bCols);
          const double out = adaptiveSolverStep(A.data(), cols, B.data(), bCols, lambda, P.data());
          const double outPlain =
              plain::adaptiveSolverStep(A.data(), cols, B.data(), bCols, lambda, Pplain.data());
          EXPECT_EQ(std::memcmp(&out, &outPlain, sizeof out), 0) << target << ": " << cols << " x " << bCols;
          EXPECT_TRUE(sameBits(P, Pplain))
              << target << ": " << cols << " x " << bCols << ", lambda " << lambda;
        }
  });
}

// polyfit against the Vandermonde matrix of std::pow and the row-pointer
// steps: orders 0 to 8 (fixed sizes) and 9 (general), x where x^3 is not
// x*x*x, whole numbers and years; a second fit continues the first.
TEST_F(Solver, PolyfitBitsEqualTheVandermondeFit) {
  std::mt19937 rng(3);
  std::uniform_real_distribution<double> unit(-2, 2);
  forEachSimdTarget([&](const std::string& target) {
    for (int order = 0; order <= 9; order++)
      for (int kind = 0; kind < 3; kind++) {
        SetUp();
        const int n = 300;
        std::vector<double> x(n), y(n);
        for (int i = 0; i < n; i++) {
          x[i] = kind == 0 ? unit(rng) : kind == 1 ? std::round(unit(rng) * 10) : 1950 + i * 70.0 / n;
          y[i] = std::sin(static_cast<double>(i)) + (kind == 2 ? 0.01 * i : x[i]);
        }
        std::vector<double> coef(order + 1), coefPlain(order + 1);
        for (int call = 0; call < 2; call++) {
          polyfit(x.data() + call * n / 2, n / 2, y.data() + call * n / 2, order, coef.data());
          plain::polyfit(x.data() + call * n / 2, n / 2, y.data() + call * n / 2, order, coefPlain.data());
          EXPECT_TRUE(sameBits(coef, coefPlain))
              << target << ": order " << order << ", kind " << kind << ", call " << call;
        }
      }
  });
}

}  // namespace
