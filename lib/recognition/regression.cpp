// Recursive least squares with one estimate kept between calls, and the
// polynomial fit that runs it over the rows of a Vandermonde matrix. Up to
// kFixedMax regressors an update runs on fixed-size arrays, with every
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

// Most regressors of the fixed-size update.
const int kFixedMax = 8;

// Steps 3 to 8 of one update with N regressors and a target of cols values
// (L when L > 0, else len), S in an array and P row by row in a flat array:
// the operations of the row-pointer steps in their order, so every double
// comes out the same (each sum starts from 0 as there: 0 + x is not x for
// x = -0). e receives the error before the update.
template <int N, int L>
void fixedUpdate(double (&S)[N][N], double* P, int len, const double* a, const double* b, double lambda,
                 double* e) {
  const int cols = L > 0 ? L : len;
  // 4. tmp1 = S a; g = a' tmp1.
  double tmp1[N];
  for (int i = 0; i < N; i++) {
    double sum = 0;
    for (int k = 0; k < N; k++) sum += S[i][k] * a[k];
    tmp1[i] = sum;
  }
  double g = 0;
  for (int k = 0; k < N; k++) g += a[k] * tmp1[k];
  // 5. tmp3 = a' S; tmp4 = tmp1 tmp3 / (lambda + g); 6. S = (S - tmp4) / lambda.
  double tmp3[N];
  for (int j = 0; j < N; j++) {
    double sum = 0;
    for (int k = 0; k < N; k++) sum += a[k] * S[k][j];
    tmp3[j] = sum;
  }
  const double scale = 1.0 / (lambda + g), forget = 1.0 / lambda;
  for (int i = 0; i < N; i++)
    for (int j = 0; j < N; j++) {
      double tmp4 = 0;
      tmp4 += tmp1[i] * tmp3[j];
      tmp4 = tmp4 * scale;
      S[i][j] = (S[i][j] - tmp4) * forget;
    }
  // 7. e = b' - a' P.
  for (int j = 0; j < cols; j++) {
    double sum = 0;
    for (int k = 0; k < N; k++) sum += a[k] * P[k * cols + j];
    e[j] = b[j] - sum;
  }
  // 8. P = P + S tmp6 with tmp6 = a e, and the new S.
  for (int j = 0; j < cols; j++) {
    double tmp6[N];
    for (int k = 0; k < N; k++) {
      double product = 0;
      product += a[k] * e[j];
      tmp6[k] = product;
    }
    for (int i = 0; i < N; i++) {
      double tmp7 = 0;
      for (int k = 0; k < N; k++) tmp7 += S[i][k] * tmp6[k];
      P[i * cols + j] = P[i * cols + j] + tmp7;
    }
  }
}

// rows updates with N regressors, the estimate held in arrays meanwhile.
template <int N, int L, class Regressor, class Target>
void fixedRows(int rows, int len, double lambda, Regressor& regressor, Target& target, double* X) {
  SolverState& s = claimState(N, len);
  countUpdates(s, rows);
  double S[N][N];
  for (int i = 0; i < N; i++)
    for (int j = 0; j < N; j++) S[i][j] = s.S[i][j];
  std::vector<double> P(static_cast<size_t>(N) * len), e(len);
  for (int i = 0; i < N; i++)
    for (int j = 0; j < len; j++) P[static_cast<size_t>(i) * len + j] = s.P[i][j];
  double a[N];
  for (int i = 0; i < rows; i++) {
    regressor(i, a);
    fixedUpdate<N, L>(S, P.data(), len, a, target(i), lambda, e.data());
  }
  for (int i = 0; i < N; i++)
    for (int j = 0; j < N; j++) s.S[i][j] = S[i][j];
  for (int i = 0; i < N; i++)
    for (int j = 0; j < len; j++) {
      s.P[i][j] = P[static_cast<size_t>(i) * len + j];
      X[i + static_cast<size_t>(N) * j] = s.P[i][j];
    }
}

template <int N, class Regressor, class Target>
void fixedRows(int rows, int len, double lambda, Regressor& regressor, Target& target, double* X) {
  if (len == 1)
    fixedRows<N, 1>(rows, len, lambda, regressor, target, X);
  else
    fixedRows<N, 0>(rows, len, lambda, regressor, target, X);
}

// One update per row i < rows (rows > 0): regressor(i, a) writes its cols
// values into a, target(i) points at its len values; X (cols x len,
// column-major) receives the final P. The fixed-size update serves up to
// kFixedMax regressors, adaptiveSolverStep the rest.
template <class Regressor, class Target>
void updateRows(int rows, int cols, int len, double lambda, Regressor regressor, Target target,
                double* X) {
  static_assert(kFixedMax == 8, "one case per fixed size");
  switch (cols) {
    case 1: return fixedRows<1>(rows, len, lambda, regressor, target, X);
    case 2: return fixedRows<2>(rows, len, lambda, regressor, target, X);
    case 3: return fixedRows<3>(rows, len, lambda, regressor, target, X);
    case 4: return fixedRows<4>(rows, len, lambda, regressor, target, X);
    case 5: return fixedRows<5>(rows, len, lambda, regressor, target, X);
    case 6: return fixedRows<6>(rows, len, lambda, regressor, target, X);
    case 7: return fixedRows<7>(rows, len, lambda, regressor, target, X);
    case 8: return fixedRows<8>(rows, len, lambda, regressor, target, X);
    default: break;
  }
  std::vector<double> a(static_cast<size_t>(cols > 0 ? cols : 0));
  for (int i = 0; i < rows; i++) {
    regressor(i, a.data());
    adaptiveSolverStep(a.data(), cols, target(i), len, lambda, i == rows - 1 ? X : nullptr);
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

// polyfit of a fixed order. The rows x^Order .. x^0 of the Vandermonde
// matrix are made a block at a time, first by the products alone (no
// branch on the data to stall the updates), then with std::pow where they
// leave pow's result open.
template <int Order>
void fitFixed(const double* x, int n, const double* y, double* coef) {
  const int kBlock = 256;
  double rows[kBlock][Order + 1];
  unsigned open[kBlock];
  auto fill = [&](int from, int to) {
    for (int i = from; i < to; i++) {
      const double v = x[i];
      double* row = rows[i - from];
      row[Order] = 1.0;
      bool carried = inCarriedRange(v);
      double h = v, l = 0;
      unsigned mask = 0;
      for (int k = 1; k <= Order; k++) {
        if (k > 1) carryPower(v, h, l, carried);
        row[Order - k] = h;
        mask |= static_cast<unsigned>(!(carried & isPowResult(h, l))) << k;
      }
      open[i - from] = mask;
    }
    for (int i = from; i < to; i++)
      for (unsigned mask = open[i - from]; mask != 0; mask &= mask - 1) {
        const int k = __builtin_ctz(mask);
        rows[i - from][Order - k] = std::pow(x[i], k);
      }
  };
  auto regressor = [&](int i, double* a) {
    if (i % kBlock == 0) fill(i, std::min(n, i + kBlock));
    for (int j = 0; j <= Order; j++) a[j] = rows[i % kBlock][j];
  };
  auto target = [&](int i) { return y + i; };
  fixedRows<Order + 1, 1>(n, 1, 1.0, regressor, target, coef);
}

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
  auto regressor = [&](int i, double* a) {
    for (int j = 0; j < cols; j++) a[j] = A[i + stride * j];
  };
  if (bCols == 1) {
    updateRows(rows, cols, bCols, lambda, regressor, [&](int i) { return B + i; }, X);
    return;
  }
  std::vector<double> target(static_cast<size_t>(bCols > 0 ? bCols : 0));
  auto targetRow = [&](int i) {
    for (int j = 0; j < bCols; j++) target[j] = B[i + stride * j];
    return target.data();
  };
  updateRows(rows, cols, bCols, lambda, regressor, targetRow, X);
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
  static_assert(kFixedMax == 8, "one case per fixed order");
  switch (order) {
    case 0: return fitFixed<0>(x, n, y, coef);
    case 1: return fitFixed<1>(x, n, y, coef);
    case 2: return fitFixed<2>(x, n, y, coef);
    case 3: return fitFixed<3>(x, n, y, coef);
    case 4: return fitFixed<4>(x, n, y, coef);
    case 5: return fitFixed<5>(x, n, y, coef);
    case 6: return fitFixed<6>(x, n, y, coef);
    case 7: return fitFixed<7>(x, n, y, coef);
    default: break;
  }
  const int cols = order + 1;
  std::vector<double> powers(static_cast<size_t>(cols > 0 ? cols : 0));
  auto regressor = [&](int i, double* a) {
    exactPowers(x[i], order, powers.data());
    for (int j = 0; j < cols; j++) a[j] = powers[order - j];
  };
  updateRows(n, cols, 1, 1.0, regressor, [&](int i) { return y + i; }, coef);
}
