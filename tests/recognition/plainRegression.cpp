// The routines regression.cpp had before its fixed-size update (see
// plainRegression.h).
#include "plainRegression.h"

#include <climits>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "regression.h"
#include "utility.h"

namespace plain {
namespace {

// A row-pointer matrix of doubles made by fisCreateMatrix and freed with it.
class Rows {
 public:
  Rows(int rows, int cols)
      : rows_(rows), m_(reinterpret_cast<double**>(fisCreateMatrix(rows, cols, sizeof(double)))) {}
  ~Rows() { fisFreeMatrix(reinterpret_cast<void**>(m_), rows_); }
  Rows(const Rows&) = delete;
  Rows& operator=(const Rows&) = delete;
  operator double**() const { return m_; }

 private:
  int rows_;
  double** m_;
};

// The estimate and the work matrices of one size, created together.
struct SolverState {
  SolverState(int n, int len)
      : n(n), len(len), S(n, n), P(n, len), a(n, 1), b(len, 1), a_t(1, n), b_t(1, len),
        tmp1(n, 1), tmp2(1, 1), tmp3(1, n), tmp4(n, n), tmp5(1, len), tmp6(n, len),
        tmp7(n, len) {}
  const int n, len;
  Rows S, P, a, b, a_t, b_t, tmp1, tmp2, tmp3, tmp4, tmp5, tmp6, tmp7;
  int flag = 0;  // updates done, saturating
};

std::unique_ptr<SolverState> state;

std::string sizesText(int n, int len) { return std::to_string(n) + " x " + std::to_string(len); }

}  // namespace

void adaptiveSolverReset() { state.reset(); }

double adaptiveSolverStep(const double* a, int n, const double* b, int len, double lambda,
                          double* Pout) {
  if (n < 0 || len < 1)
    myExit(("adaptiveSolverStep needs n >= 0 and len >= 1, not n x len = " + sizesText(n, len))
               .c_str());

  // 1. On the first call create the state with this call's sizes.
  if (!state) state = std::make_unique<SolverState>(n, len);
  if (state->n != n || state->len != len)
    myExit(("adaptiveSolverStep: an update of n x len = " + sizesText(n, len) +
            " on an estimate of " + sizesText(state->n, state->len) +
            "; clear the module to start afresh.")
               .c_str());
  SolverState& s = *state;

  // 2. Start the estimate on the first update, else count the update; take
  //    the regressor.
  if (s.flag == 0) {
    if (n > 0) {
      for (int i = 0; i < n; i++)
        for (int j = 0; j < len; j++) s.P[i][j] = 0.0;
      for (int i = 0; i < n; i++)
        for (int j = 0; j < n; j++) s.S[i][j] = i == j ? 1e6 : 0.0;
    }
    s.flag = 1;
  } else if (s.flag < INT_MAX) {
    s.flag++;
  }
  for (int i = 0; i < n; i++) s.a[i][0] = a[i];

  // 3. Take the target; transposes.
  for (int j = 0; j < len; j++) s.b[j][0] = b[j];
  ::matTranspose<double>(s.a, n, 1, s.a_t);
  ::matTranspose<double>(s.b, len, 1, s.b_t);

  // 4. tmp1 = S a; g = a' S a.
  ::matMultiply<double>(s.S, s.a, n, n, 1, s.tmp1);
  ::matMultiply<double>(s.a_t, s.tmp1, 1, n, 1, s.tmp2);
  const double g = s.tmp2[0][0];

  // 5. tmp4 = S a a' S / (lambda + g).
  ::matMultiply<double>(s.a_t, s.S, 1, n, n, s.tmp3);
  ::matMultiply<double>(s.tmp1, s.tmp3, n, 1, n, s.tmp4);
  ::matMultiplyScalar<double>(1.0 / (lambda + g), s.tmp4, n, n, s.tmp4);

  // 6. S = (S - tmp4) / lambda.
  ::matSubtract<double>(s.S, s.tmp4, n, n, s.S);
  ::matMultiplyScalar<double>(1.0 / lambda, s.S, n, n, s.S);

  // 7. The error before the update: tmp5 = b' - a' P.
  ::matMultiply<double>(s.a_t, s.P, 1, n, len, s.tmp5);
  ::matSubtract<double>(s.b_t, s.tmp5, 1, len, s.tmp5);

  // 8. P = P + S a error, with the new S.
  ::matMultiply<double>(s.a, s.tmp5, n, 1, len, s.tmp6);
  ::matMultiply<double>(s.S, s.tmp6, n, n, len, s.tmp7);
  ::matAdd<double>(s.P, s.tmp7, n, len, s.P);

  // 9. The updated model's output for this regressor.
  ::matMultiply<double>(s.a_t, s.P, 1, n, len, s.tmp5);

  // 10. The parameters, column-major.
  if (Pout != nullptr)
    for (int i = 0; i < n; i++)
      for (int j = 0; j < len; j++) Pout[i + static_cast<size_t>(n) * j] = s.P[i][j];

  // 11. Its first element.
  return s.tmp5[0][0];
}

void adaptiveSolverBulk(const double* A, int rows, int cols, const double* B, int bCols,
                        double lambda, double* X) {
  std::vector<double> regressor(static_cast<size_t>(cols > 0 ? cols : 0));
  std::vector<double> target(static_cast<size_t>(bCols > 0 ? bCols : 0));
  for (int i = 0; i < rows; i++) {
    for (int j = 0; j < cols; j++) regressor[j] = A[i + static_cast<size_t>(rows) * j];
    for (int j = 0; j < bCols; j++) target[j] = B[i + static_cast<size_t>(rows) * j];
    adaptiveSolverStep(regressor.data(), cols, target.data(), bCols, lambda, X);
  }
}

void polyfit(const double* x, int n, const double* y, int order, double* coef) {
  const int cols = order + 1;
  std::vector<double> V(static_cast<size_t>(n > 0 ? n : 0) * static_cast<size_t>(cols > 0 ? cols : 0));
  for (int i = 0; i < n; i++)
    for (int j = 0; j < cols; j++)
      V[i + static_cast<size_t>(n) * j] = std::pow(x[i], order - j);
  adaptiveSolverBulk(V.data(), n, cols, y, 1, 1.0, coef);
}
}  // namespace plain
