// regression: operations on row-pointer matrices, recursive least squares
// with an estimate kept between calls, and polynomial fitting by it.
//
// Row-pointer matrices are arrays of row pointers to rows of elements, as
// made by fisCreateMatrix(rows, cols, sizeof(T)). Flat arrays are
// column-major host matrices: element (i, j) of an r-row matrix at i + r*j.
#ifndef VOXKIT_REGRESSION_H
#define VOXKIT_REGRESSION_H

// ---------------------------------------------------------------------------
// Row-pointer matrix operations
// ---------------------------------------------------------------------------

// B[j][i] = A[i][j].
template <class T>
void matTranspose(T* const* A, int rows, int cols, T** B) {
  for (int i = 0; i < rows; i++)
    for (int j = 0; j < cols; j++) B[j][i] = A[i][j];
}

// C = A B, each element summed over k in order. C must differ from A and B.
template <class T>
void matMultiply(T* const* A, T* const* B, int rowsA, int colsA, int colsB, T** C) {
  for (int i = 0; i < rowsA; i++)
    for (int j = 0; j < colsB; j++) {
      C[i][j] = 0;
      for (int k = 0; k < colsA; k++) C[i][j] += A[i][k] * B[k][j];
    }
}

// B = s A; B may be A.
template <class T>
void matMultiplyScalar(T s, T* const* A, int rows, int cols, T** B) {
  for (int i = 0; i < rows; i++)
    for (int j = 0; j < cols; j++) B[i][j] = A[i][j] * s;
}

// C = A - B; C may be A or B.
template <class T>
void matSubtract(T* const* A, T* const* B, int rows, int cols, T** C) {
  for (int i = 0; i < rows; i++)
    for (int j = 0; j < cols; j++) C[i][j] = A[i][j] - B[i][j];
}

// C = A + B; C may be A or B.
template <class T>
void matAdd(T* const* A, T* const* B, int rows, int cols, T** C) {
  for (int i = 0; i < rows; i++)
    for (int j = 0; j < cols; j++) C[i][j] = A[i][j] + B[i][j];
}

// ---------------------------------------------------------------------------
// Recursive least squares
// ---------------------------------------------------------------------------
//
// One estimate per program (per module): the inverse correlation S (n x n,
// starting as 1e6 I) and the parameters P (n x len, starting at 0), created
// by the first update with its n and len and kept until
// adaptiveSolverReset or unloading. Every update, also through
// adaptiveSolverBulk and polyfit, continues from it; an update with other
// sizes is fatal.

// One update with regressor a (n values) and target b (len values) under
// forgetting factor lambda; returns the first output of the updated model
// for a. Pout (n x len, column-major), when not null, receives P.
double adaptiveSolverStep(const double* a, int n, const double* b, int len, double lambda,
                          double* Pout);
// One update per row of A (rows x cols) and B (rows x bCols), in row order;
// X (cols x bCols) receives the final P.
void adaptiveSolverBulk(const double* A, int rows, int cols, const double* B, int bCols,
                        double lambda, double* X);
// Fits y (n values) by a polynomial of the given order in x through
// adaptiveSolverBulk with lambda 1 over the Vandermonde matrix (rows x^order
// .. x^0 by exactPowers). coef (order + 1 values) starts with the
// coefficient of x^order.
void polyfit(const double* x, int n, const double* y, int order, double* coef);
// powers[k] = std::pow(x, k) bit for bit, k = 0 .. top (for x not a
// signalling NaN), mostly without calling pow: by products carried to
// twice the precision, where they prove which double pow gives.
void exactPowers(double x, int top, double* powers);

// Most regressors of fixedSizeUpdates.
const int kFixedRegressors = 8;
// rows updates of S (n x n) and P (n x len), both row-major, with n = 1 ..
// kFixedRegressors regressors in the rows of A (rows x n, row-major) and
// targets in those of B (rows x len): steps 4 to 8 of adaptiveSolverStep,
// every double as there, SIMD on the best target of the machine
// (regressionRows.cpp).
void fixedSizeUpdates(int n, int len, double lambda, int rows, const double* A, const double* B,
                      double* S, double* P);

// Rows of the Vandermonde matrix of x[0 .. count-1], order below
// kFixedRegressors: A[i * (order + 1) + j] = exactPowers' x[i]^(order - j),
// SIMD on the best target of the machine (regressionRows.cpp).
void vandermondeRows(const double* x, int count, int order, double* A);

// False before the first update; otherwise true with the estimate's sizes.
bool adaptiveSolverSizes(int& n, int& len);
// Drops the estimate; the next update starts afresh with its own sizes.
void adaptiveSolverReset();

#endif
