// Recursive least squares with one estimate kept between calls, and the
// polynomial fit that runs it over the rows of a Vandermonde matrix. Up to
// kFixedRegressors regressors an update runs on fixed-size arrays, with every
// operation of the row-pointer steps in its order.
//
// The estimate is a plain object with internal linkage, not a function-static
// in a template or inline function: such a static is a GNU unique symbol,
// which keeps a loaded module from ever being unloaded. The standard library
// brings unique symbols of its own, so a module also drops the estimate
// through adaptiveSolverReset when the host clears it.
#include "regression.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "utility.h"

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

// The estimate for n regressors and len targets, created by the first
// update; other sizes are fatal.
SolverState& claimState(int n, int len) {
  if (n < 0 || len < 1)
    myExit(("adaptiveSolverStep needs n >= 0 and len >= 1, not n x len = " + sizesText(n, len))
               .c_str());
  if (!state) state = std::make_unique<SolverState>(n, len);
  if (state->n != n || state->len != len)
    myExit(("adaptiveSolverStep: an update of n x len = " + sizesText(n, len) +
            " on an estimate of " + sizesText(state->n, state->len) +
            "; clear the module to start afresh.")
               .c_str());
  return *state;
}

// Step 2 for the next updates (at least one): the first update of the
// estimate starts it (P = 0, S = 1e6 I), every other one counts.
void countUpdates(SolverState& s, int updates) {
  if (s.flag == 0) {
    if (s.n > 0) {
      for (int i = 0; i < s.n; i++)
        for (int j = 0; j < s.len; j++) s.P[i][j] = 0.0;
      for (int i = 0; i < s.n; i++)
        for (int j = 0; j < s.n; j++) s.S[i][j] = i == j ? 1e6 : 0.0;
    }
    s.flag = 1;
    updates--;
  }
  s.flag = static_cast<int>(std::min<long long>(INT_MAX, static_cast<long long>(s.flag) + updates));
}

// One update per row i < rows (rows > 0), a block of rows at a time:
// fill(from, count, A, B) writes the regressors of rows from .. from +
// count - 1 into A (cols each) and their targets into B (len each), row by
// row. X (cols x len, column-major) receives the final P. Up to
// kFixedRegressors regressors the fixed-size updates run, else
// adaptiveSolverStep row by row.
template <class Fill>
void updateRows(int rows, int cols, int len, double lambda, Fill fill, double* X) {
  const size_t width = static_cast<size_t>(cols > 0 ? cols : 0), depth = static_cast<size_t>(len > 0 ? len : 0);
  // up to 512 rows, the two blocks within 2^20 values
  const int block = static_cast<int>(std::max<size_t>(1, std::min<size_t>(512, (1 << 20) / (width + depth + 1))));
  std::vector<double> A(block * width), B(block * depth);
  if (cols < 1 || cols > kFixedRegressors) {
    for (int from = 0; from < rows; from += block) {
      const int count = std::min(block, rows - from);
      fill(from, count, A.data(), B.data());
      for (int i = 0; i < count; i++)
        adaptiveSolverStep(A.data() + i * width, cols, B.data() + i * depth, len, lambda,
                           from + i == rows - 1 ? X : nullptr);
    }
    return;
  }
  SolverState& s = claimState(cols, len);
  countUpdates(s, rows);
  std::vector<double> S(width * width), P(width * depth);
  for (int i = 0; i < cols; i++) {
    std::copy(s.S[i], s.S[i] + cols, S.begin() + i * width);
    std::copy(s.P[i], s.P[i] + len, P.begin() + i * depth);
  }
  for (int from = 0; from < rows; from += block) {
    const int count = std::min(block, rows - from);
    fill(from, count, A.data(), B.data());
    fixedSizeUpdates(cols, len, lambda, count, A.data(), B.data(), S.data(), P.data());
  }
  for (int i = 0; i < cols; i++) {
    std::copy(S.begin() + i * width, S.begin() + (i + 1) * width, s.S[i]);
    std::copy(P.begin() + i * depth, P.begin() + (i + 1) * depth, s.P[i]);
    for (int j = 0; j < len; j++) X[i + width * j] = s.P[i][j];
  }
}

// Dekker's product: p + e is a b exactly (without overflow or underflow).
void twoProduct(double a, double b, double& p, double& e) {
  p = a * b;
  const double split = 134217729.0;  // 2^27 + 1
  double t = split * a;
  const double aHigh = t - (t - a), aLow = a - aHigh;
  t = split * b;
  const double bHigh = t - (t - b), bLow = b - bHigh;
  e = ((aHigh * bHigh - p) + aHigh * bLow + aLow * bHigh) + aLow * bLow;
}

// Whether std::pow gives h for a power whose exact value is h + l (l known
// to far better than 0.01 of h's last place). pow is within 0.54 of a last
// place of the exact value (glibc's bound, round to nearest), so when |l|
// is below 0.44 of h's last place no other double is near enough. h must
// be normal and no power of two, whose lower neighbour is half a place away.
bool isPowResult(double h, double l) {
  uint64_t bits;
  std::memcpy(&bits, &h, sizeof bits);
  const uint64_t exponent = (bits >> 52) & 0x7ff, fraction = bits & ((1ULL << 52) - 1);
  if (fraction == 0 || exponent <= 52 || exponent == 0x7ff) return false;
  const uint64_t placeBits = (exponent - 52) << 52;
  double place;
  std::memcpy(&place, &placeBits, sizeof place);
  return std::fabs(l) < 0.44 * place;
}

// x^k = h + l from x^(k-1) = h + l, by an exact product; carried stays
// true while the powers are in the range where the products are exact.
inline void carryPower(double x, double& h, double& l, bool& carried) {
  double p, e;
  twoProduct(h, x, p, e);
  const double rest = e + l * x;
  h = p + rest;
  l = rest - (h - p);
  carried = carried && std::fabs(h) >= 0x1p-900 && std::fabs(h) <= 0x1p900;
}

bool inCarriedRange(double x) { return std::fabs(x) >= 0x1p-100 && std::fabs(x) <= 0x1p100; }

}  // namespace

bool adaptiveSolverSizes(int& n, int& len) {
  if (!state) return false;
  n = state->n;
  len = state->len;
  return true;
}

void adaptiveSolverReset() { state.reset(); }

double adaptiveSolverStep(const double* a, int n, const double* b, int len, double lambda,
                          double* Pout) {
  // 1. On the first call create the state with this call's sizes.
  SolverState& s = claimState(n, len);

  // 2. Start the estimate on the first update, else count the update; take
  //    the regressor.
  countUpdates(s, 1);
  for (int i = 0; i < n; i++) s.a[i][0] = a[i];

  // 3. Take the target; transposes.
  for (int j = 0; j < len; j++) s.b[j][0] = b[j];
  matTranspose<double>(s.a, n, 1, s.a_t);
  matTranspose<double>(s.b, len, 1, s.b_t);

  // 4. tmp1 = S a; g = a' S a.
  matMultiply<double>(s.S, s.a, n, n, 1, s.tmp1);
  matMultiply<double>(s.a_t, s.tmp1, 1, n, 1, s.tmp2);
  const double g = s.tmp2[0][0];

  // 5. tmp4 = S a a' S / (lambda + g).
  matMultiply<double>(s.a_t, s.S, 1, n, n, s.tmp3);
  matMultiply<double>(s.tmp1, s.tmp3, n, 1, n, s.tmp4);
  matMultiplyScalar<double>(1.0 / (lambda + g), s.tmp4, n, n, s.tmp4);

  // 6. S = (S - tmp4) / lambda.
  matSubtract<double>(s.S, s.tmp4, n, n, s.S);
  matMultiplyScalar<double>(1.0 / lambda, s.S, n, n, s.S);

  // 7. The error before the update: tmp5 = b' - a' P.
  matMultiply<double>(s.a_t, s.P, 1, n, len, s.tmp5);
  matSubtract<double>(s.b_t, s.tmp5, 1, len, s.tmp5);

  // 8. P = P + S a error, with the new S.
  matMultiply<double>(s.a, s.tmp5, n, 1, len, s.tmp6);
  matMultiply<double>(s.S, s.tmp6, n, n, len, s.tmp7);
  matAdd<double>(s.P, s.tmp7, n, len, s.P);

  // 9. The updated model's output for this regressor.
  matMultiply<double>(s.a_t, s.P, 1, n, len, s.tmp5);

  // 10. The parameters, column-major.
  if (Pout != nullptr)
    for (int i = 0; i < n; i++)
      for (int j = 0; j < len; j++) Pout[i + static_cast<size_t>(n) * j] = s.P[i][j];

  // 11. Its first element.
  return s.tmp5[0][0];
}

void adaptiveSolverBulk(const double* A, int rows, int cols, const double* B, int bCols,
                        double lambda, double* X) {
  if (rows <= 0) return;
  const auto stride = static_cast<size_t>(rows);
  auto fill = [&](int from, int count, double* a, double* b) {
    for (int i = 0; i < count; i++) {
      for (int j = 0; j < cols; j++) *a++ = A[from + i + stride * j];
      for (int j = 0; j < bCols; j++) *b++ = B[from + i + stride * j];
    }
  };
  updateRows(rows, cols, bCols, lambda, fill, X);
}

void exactPowers(double x, int top, double* powers) {
  if (top < 0) return;
  powers[0] = 1.0;
  bool carried = inCarriedRange(x);
  double h = x, l = 0;
  for (int k = 1; k <= top; k++) {
    if (k > 1 && carried) carryPower(x, h, l, carried);
    powers[k] = carried && isPowResult(h, l) ? h : std::pow(x, k);
  }
}

void polyfit(const double* x, int n, const double* y, int order, double* coef) {
  if (n <= 0) return;
  const int cols = order + 1;
  std::vector<double> powers(static_cast<size_t>(cols > 0 ? cols : 0));
  auto fill = [&](int from, int count, double* A, double* b) {
    std::copy(y + from, y + from + count, b);
    if (cols <= kFixedRegressors) return vandermondeRows(x + from, count, order, A);
    for (int i = 0; i < count; i++) {
      exactPowers(x[from + i], order, powers.data());
      for (int j = 0; j < cols; j++) A[static_cast<size_t>(i) * cols + j] = powers[order - j];
    }
  };
  updateRows(n, cols, 1, 1.0, fill, coef);
}
