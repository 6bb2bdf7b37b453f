// Vector packing, rounding and conversion, and the Gaussian log density.
#include "vectors.h"

#include <climits>
#include <cmath>

void packCharIndex(double* v, int n) {
  int count = 0;
  for (int i = 0; i < n; i++)
    if (v[i] != -1) v[count++] = v[i];
  for (int i = count; i < n; i++) v[i] = -1;
}

// Halves away from zero; std::round, since x + 0.5 itself rounds up for the
// largest double below 0.5.
int myRound(double x) {
  if (std::isnan(x)) return 0;
  const double y = std::round(x);
  if (y >= 2147483647.0) return INT_MAX;
  if (y <= -2147483648.0) return INT_MIN;
  return static_cast<int>(y);
}

int myRound(float x) { return myRound(static_cast<double>(x)); }

// Halves of b are added in 64 bits so that no intermediate overflows.
int intDiv(int a, int b) {
  long long half = b / 2;
  if (a <= 0) return static_cast<int>((static_cast<long long>(a) - half) / b);
  return static_cast<int>((static_cast<long long>(a) + half) / b);
}

void double2intVec(const double* in, int n, int* out) {
  for (int i = 0; i < n; i++) out[i] = myRound(in[i]);
}

void int2doubleVec(const int* in, int n, double* out) {
  for (int i = 0; i < n; i++) out[i] = in[i];
}

void replaceZeroWithPrevOne(double* v, int n) {
  if (n <= 0) return;
  if (v[0] == 0) utility_detail::fatalAt("Wrong vector format", 554);
  for (int i = 1; i < n; i++)
    if (v[i] == 0) v[i] = v[i - 1];
}

double gaussianLog(double x, double mu, double var) {
  return 0.5 * (-(x - mu) * (x - mu) / var - 1.83787706640935 - std::log(var));
}
