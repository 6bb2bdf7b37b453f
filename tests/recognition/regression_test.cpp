// regression: row-pointer matrix operations, the recursive least-squares
// estimate kept between calls, and the polynomial fit over it.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "hostStub.h"
#include "regression.h"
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
  void SetUp() override { adaptiveSolverReset(); }
  void TearDown() override { adaptiveSolverReset(); }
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

}  // namespace
