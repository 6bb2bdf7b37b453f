// Vector statistics, distances, packing and rounding.
#ifndef VOXKIT_UTILITY_VECTORS_H
#define VOXKIT_UTILITY_VECTORS_H

#include <cmath>
#include <iostream>
#include <type_traits>

#include "fatal.h"

namespace utility_detail {
template <class T>
using Accum = typename std::conditional<std::is_integral<T>::value, long long, T>::type;

template <class T>
Accum<T> absOf(T x) {
  Accum<T> w = x;
  return w < 0 ? -w : w;
}
}  // namespace utility_detail

// Integer sums are formed in 64 bits and converted to the result type.
template <class T>
T vecSum(const T* v, int n) {
  utility_detail::Accum<T> sum = 0;
  for (int i = 0; i < n; i++) sum += v[i];
  return static_cast<T>(sum);
}

// For int, truncates toward zero; the mean of no elements is 0.
template <class T>
T vecMean(const T* v, int n) {
  if constexpr (std::is_integral<T>::value) {
    if (n <= 0) return 0;
    long long sum = 0;
    for (int i = 0; i < n; i++) sum += v[i];
    return static_cast<T>(sum / n);
  } else {
    return vecSum(v, n) / n;
  }
}

template <class T>
T vecMax(const T* v, int n) {
  T best = v[0];
  for (int i = 1; i < n; i++)
    if (v[i] > best) best = v[i];
  return best;
}

template <class T>
T vecMin(const T* v, int n) {
  T best = v[0];
  for (int i = 1; i < n; i++)
    if (v[i] < best) best = v[i];
  return best;
}

template <class T>
T vecMax(const T* v, int n, int& index) {
  T best = v[0];
  index = 0;
  for (int i = 1; i < n; i++)
    if (v[i] > best) {
      best = v[i];
      index = i;
    }
  return best;
}

template <class T>
T vecMin(const T* v, int n, int& index) {
  T best = v[0];
  index = 0;
  for (int i = 1; i < n; i++)
    if (v[i] < best) {
      best = v[i];
      index = i;
    }
  return best;
}

template <class T>
T vecMaxAbs(const T* v, int n) {
  T best = static_cast<T>(utility_detail::absOf(v[0]));
  for (int i = 1; i < n; i++) {
    T a = static_cast<T>(utility_detail::absOf(v[i]));
    if (a > best) best = a;
  }
  return best;
}

template <class T>
T vecSumAbs(const T* v, int n) {
  utility_detail::Accum<T> sum = 0;
  for (int i = 0; i < n; i++) sum += utility_detail::absOf(v[i]);
  return static_cast<T>(sum);
}

template <class T>
T vecSumSquares(const T* v, int n) {
  utility_detail::Accum<T> sum = 0;
  for (int i = 0; i < n; i++) sum += utility_detail::Accum<T>(v[i]) * v[i];
  return static_cast<T>(sum);
}

template <class T>
T vecMeanSquares(const T* v, int n) {
  return vecSumSquares(v, n) / n;
}

// R is the result type, T the element type. Integer terms are formed in
// 64 bits; an integer result is summed in 64 bits and converted at the end.
template <class R, class T>
R vecInnerProduct(const T* a, const T* b, int n) {
  using Term = utility_detail::Accum<T>;
  utility_detail::Accum<R> sum = 0;
  for (int i = 0; i < n; i++) sum += Term(a[i]) * Term(b[i]);
  return static_cast<R>(sum);
}

template <class R, class T>
R vecSumAbsDiff(const T* a, const T* b, int n) {
  using Term = utility_detail::Accum<T>;
  utility_detail::Accum<R> sum = 0;
  for (int i = 0; i < n; i++) sum += utility_detail::absOf<Term>(Term(a[i]) - Term(b[i]));
  return static_cast<R>(sum);
}

template <class T>
void vecMinus(const T* a, const T* b, int n, T* out) {
  for (int i = 0; i < n; i++) out[i] = a[i] - b[i];
}

// out may be v itself.
template <class T>
void vecMinus(const T* v, T s, int n, T* out) {
  for (int i = 0; i < n; i++) out[i] = v[i] - s;
}

// type 1: sum of absolute differences; type 2: sum of squared differences.
template <class T>
T vecDistance(const T* a, const T* b, int n, int type) {
  if (type != 1 && type != 2) utility_detail::endCallWithError("Unknown method!\n");
  T sum = 0;
  for (int i = 0; i < n; i++) {
    T d = a[i] - b[i];
    sum += type == 1 ? std::abs(d) : d * d;
  }
  return sum;
}

// As vecDistance, but gives up with 2147483647 (infinitely far) as soon as
// the running sum is strictly greater than bound.
template <class T>
T vecDistance2(const T* a, const T* b, int n, int type, T bound) {
  if (type != 1 && type != 2) utility_detail::endCallWithError("Unknown method!\n");
  T sum = 0;
  for (int i = 0; i < n; i++) {
    T d = a[i] - b[i];
    sum += type == 1 ? std::abs(d) : d * d;
    if (sum > bound) return static_cast<T>(2147483647.0);
  }
  return sum;
}

// Adjacent pairs of strictly opposite sign.
template <class T>
int vecZcr(const T* v, int n) {
  int count = 0;
  for (int i = 0; i < n - 1; i++)
    if ((v[i] > 0 && v[i + 1] < 0) || (v[i] < 0 && v[i + 1] > 0)) count++;
  return count;
}

// Moves non-zero elements (NaN included) to the front; returns their count.
template <class T>
int packNonZeroElement(T* v, int n) {
  int count = 0;
  for (int i = 0; i < n; i++)
    if (v[i] != 0) v[count++] = v[i];
  for (int i = count; i < n; i++) v[i] = 0;
  return count;
}

// Moves entries other than -1 to the front; fills the rest with -1.
void packCharIndex(double* v, int n);

// Halves round away from zero; NaN gives 0, values beyond the int range
// give INT_MIN or INT_MAX.
int myRound(double x);
int myRound(float x);
int intDiv(int a, int b);
void double2intVec(const double* in, int n, int* out);
void int2doubleVec(const int* in, int n, double* out);

template <class T>
void vecPrint(const T* v, int n) {
  std::cout << "vec = ";
  for (int i = 0; i < n; i++) std::cout << v[i] << " ";
  std::cout << std::endl;
}

template <class T>
void vecPrint(const T* v, int n, const char* name) {
  std::cout << name << " = ";
  for (int i = 0; i < n; i++) std::cout << v[i] << " ";
  std::cout << std::endl;
}

// Disabled trace hook.
inline void myPrintf(const char*, ...) {}

// Each zero takes the value before it; a leading zero is fatal.
void replaceZeroWithPrevOne(double* v, int n);
// Log of the normal density with mean mu and variance var at x.
double gaussianLog(double x, double mu, double var);

#endif
