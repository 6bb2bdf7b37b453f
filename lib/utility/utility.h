// Utility library: vector and statistics templates, medians and sorting,
// range search and local extrema, complex FFT, runs and greedy set cover,
// linear scaling of pitch vectors, row-pointer matrices and the fatal-error
// path, file and key=value helpers, string helpers.
#ifndef VOXKIT_UTILITY_H
#define VOXKIT_UTILITY_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <type_traits>
#include <vector>

#include "hostio.h"

struct dirent;

// ---------------------------------------------------------------------------
// Fatal-error path and row-pointer matrices
// ---------------------------------------------------------------------------

// Writes "Error: <msg>" to the error log, prints where the log is, and throws
// a const char* holding a copy of msg that stays readable after unwinding.
[[noreturn]] void myExit(const char* msg);
[[noreturn]] void showErrorMsg(const char* msg);
// Raises msg through the host's error exit.
[[noreturn]] void fisError(const char* msg);

// Zero-filled rows of cols elements of elemSize bytes; NULL for 0 x 0.
void** fisCreateMatrix(int rows, int cols, int elemSize);
void fisFreeMatrix(void** m, int rows);
void** matCreate(int rows, int cols, int elemSize);
void matFree(float** m, int rows);

// Writes the temporary folder into dir.
void getTempDir(char* dir);
int pauseForInput();

namespace utility {
// Busy-waits for the given processor time.
void sleep(float seconds);
}  // namespace utility

namespace utility_detail {
// Prints msg through the host and ends the call with the host's error exit.
[[noreturn]] void endCallWithError(const char* msg);
// myExit with "<what> (line <line> of lib/utility/utility)".
[[noreturn]] void fatalAt(const std::string& what, int line);

template <class T>
using Accum = typename std::conditional<std::is_integral<T>::value, long long, T>::type;

// Ordering for selection: NaN after every number, so the order is strict and weak.
template <class T>
struct MedianLess {
  bool operator()(const T& a, const T& b) const {
    if constexpr (std::is_floating_point<T>::value)
      return a < b || (!std::isnan(a) && std::isnan(b));
    else
      return a < b;
  }
};

template <class T>
Accum<T> absOf(T x) {
  Accum<T> w = x;
  return w < 0 ? -w : w;
}
}  // namespace utility_detail

// ---------------------------------------------------------------------------
// Vector statistics and distances
// ---------------------------------------------------------------------------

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

// ---------------------------------------------------------------------------
// Medians, sorting and median filter
// ---------------------------------------------------------------------------

// Partitions v[lo..hi] around v[lo]: smaller elements left, the rest right.
template <class T>
void split4vecMedian(T* v, int lo, int hi, int* pos) {
  T pivot = v[lo];
  int j = lo;
  for (int i = lo + 1; i <= hi; i++)
    if (v[i] < pivot) {
      j++;
      if (i != j) std::swap(v[i], v[j]);
    }
  std::swap(v[lo], v[j]);
  *pos = j;
}

// Median of v[0..n-1] (v unchanged); for an even n the mean of the two
// middle values, truncated toward zero for integers. NaN ranks above every
// number. n < 1 is fatal.
template <class T>
T vecMedian(const T* v, int n) {
  if (n < 1) utility_detail::fatalAt("vecMedian needs at least one element, n=" + std::to_string(n), __LINE__);
  std::vector<T> copy(v, v + n);
  int k = (n - 1) / 2;
  utility_detail::MedianLess<T> less;
  std::nth_element(copy.begin(), copy.begin() + k, copy.end(), less);
  if (n % 2 == 1) return copy[k];
  T upper = *std::min_element(copy.begin() + k + 1, copy.end(), less);
  if constexpr (std::is_integral<T>::value)
    return static_cast<T>((static_cast<long long>(copy[k]) + static_cast<long long>(upper)) / 2);
  else
    return static_cast<T>((copy[k] + upper) * 0.5);
}

// In-place running median over windows of order elements; the first and
// last order/2 elements keep their values. order < 1 is fatal.
template <class T>
void medianFilter(T* v, int n, int order) {
  if (order < 1) utility_detail::fatalAt("medianFilter needs an order of at least 1, order=" + std::to_string(order), __LINE__);
  if (n <= 0) return;
  int half = order / 2;
  std::vector<T> input(v, v + n);
  for (int i = half; i <= n - half - 1; i++) v[i] = vecMedian(&input[i - half], order);
}

// Median of values in 0..histLen-1 by counting them in hist[0..histLen-1].
// Values outside are reported and counted in the nearest end bin.
int vecMedianByCounting(const int* v, int n, int* hist, int histLen);

// Ascending sort of v[start..end]; every swap is applied to index too.
// The smaller side is sorted first by recursion, the larger one by the loop.
template <class T>
void quickSort(T* v, int start, int end, int* index) {
  while (start < end) {
    T pivot = v[start];
    int i = start, j = end + 1;
    for (;;) {
      do i++; while (v[i] < pivot && i < end);
      do j--; while (v[j] > pivot && j > start);
      if (i >= j) break;
      std::swap(v[i], v[j]);
      std::swap(index[i], index[j]);
    }
    std::swap(v[start], v[j]);
    std::swap(index[start], index[j]);
    if (j - start < end - j) {
      quickSort(v, start, j - 1, index);
      start = j + 1;
    } else {
      quickSort(v, j + 1, end, index);
      end = j - 1;
    }
  }
}

// sorted = v ascending, index[k] = position in v of sorted[k].
template <class T>
void mySort(const T* v, int n, T* sorted, int* index) {
  for (int i = 0; i < n; i++) {
    sorted[i] = v[i];
    index[i] = i;
  }
  quickSort(sorted, 0, n - 1, index);
}

// Comparators for qsort: -1, 0 or 1.
int sortFunction(const void* a, const void* b);
int doubleSortFunction(const void* a, const void* b);
int floatSortFunction(const void* a, const void* b);
int intSortFunction(const void* a, const void* b);

// ---------------------------------------------------------------------------
// Range search, local extrema and table look-up
// ---------------------------------------------------------------------------

// Slot of x among ascending boundaries sorted[lo..hi].
template <class T>
int sortedSlotLookupSub(T x, const T* sorted, int lo, int hi) {
  if (lo > hi) return hi + 1;
  int mid = (lo + hi) / 2;
  if (sorted[mid] == x) return mid + 1;
  if (sorted[mid] > x) return sortedSlotLookupSub(x, sorted, lo, mid - 1);
  return sortedSlotLookupSub(x, sorted, mid + 1, hi);
}

template <class T>
int sortedSlotLookup(const T* sorted, int n, T x) {
  return sortedSlotLookupSub(x, sorted, 0, n - 1);
}

// Positions of local minima (middle of a plateau, the later of two middles);
// index needs room for (n - 1) / 2 entries.
template <class T>
int vecLocalMin(const T* v, int n, int* index) {
  int count = 0, a = 0;
  bool armed = false;
  for (int j = 1; j < n; j++) {
    if (v[j - 1] > v[j]) {
      armed = true;
      a = j;
    } else if (v[j - 1] < v[j] && armed) {
      index[count++] = (a + j) / 2;
      armed = false;
    }
  }
  return count;
}

template <class T>
int vecLocalMax(const T* v, int n, int* index) {
  int count = 0, a = 0;
  bool armed = false;
  for (int j = 1; j < n; j++) {
    if (v[j - 1] < v[j]) {
      armed = true;
      a = j;
    } else if (v[j - 1] > v[j] && armed) {
      index[count++] = (a + j) / 2;
      armed = false;
    }
  }
  return count;
}

// Linear interpolation in table[k] = f(xMin + k*step), clamped at both ends.
double tableLookupByDirectMapping(const double* table, int n, double x, double xMin, double xMax, double step);
// base + slot of x among bounds, or base + n - slot when reverse is non-zero.
int tableLookupByRangeSearch(const int* bounds, int n, int x, int base, int reverse);

// ---------------------------------------------------------------------------
// Complex FFT
// ---------------------------------------------------------------------------

// In-place, unscaled forward transform X[k] = sum x[t] e^(-2 pi i t k / N) of
// re + i im, in natural order, by split-radix decimation in frequency. N is
// the smallest power of two that is at least n and at least 2; the arrays
// must hold N elements, and re, im [n..N-1] are zeroed first. n < 1 and
// n > 2^30 are fatal.
template <class T>
void fftComplex(T* x, T* y, int n) {
  static_assert(std::is_floating_point<T>::value, "fftComplex works on float or double");
  if (n < 1 || n > (1 << 30))
    utility_detail::fatalAt("fftComplex needs a length from 1 to 2^30, n=" + std::to_string(n), __LINE__);

  // 1. Transform length, zero padding.
  long long N = 2;
  while (N < n) N *= 2;
  if (N != n) {
    for (long long i = n; i < N; i++) x[i] = y[i] = 0;
    mexPrintf("\nuse %d point fft", static_cast<int>(N));
  }
  // The float instance uses the float nearest to 2 pi.
  const T twoPi =
      std::is_same<T, float>::value ? static_cast<T>(6.2831853071795864769) : static_cast<T>(6.28318530717958);

  // 2. L-shaped butterflies for L = N, N/2, ..., 4.
  for (long long L = N; L >= 4; L /= 2) {
    long long Q = L / 4;
    T e = twoPi / static_cast<T>(L);
    for (long long j = 0; j < Q; j++) {
      T a = static_cast<T>(j) * e;
      T cc1 = std::cos(a), ss1 = std::sin(a);
      T cc3 = std::cos(3 * a), ss3 = std::sin(3 * a);
      long long s = j, d = 2 * L;
      do {
        for (long long i0 = s; i0 < N - 1; i0 += d) {
          long long i1 = i0 + Q, i2 = i1 + Q, i3 = i2 + Q;
          T r1 = x[i0] - x[i2];
          x[i0] = x[i0] + x[i2];
          T r2 = x[i1] - x[i3];
          x[i1] = x[i1] + x[i3];
          T s1 = y[i0] - y[i2];
          y[i0] = y[i0] + y[i2];
          T s2 = y[i1] - y[i3];
          y[i1] = y[i1] + y[i3];
          T s3 = r1 - s2;
          r1 = r1 + s2;
          s2 = r2 - s1;
          r2 = r2 + s1;
          x[i2] = r1 * cc1 - s2 * ss1;
          y[i2] = -s2 * cc1 - r1 * ss1;
          x[i3] = s3 * cc3 + r2 * ss3;
          y[i3] = r2 * cc3 - s3 * ss3;
        }
        s = 2 * d - L + j;
        d = 4 * d;
      } while (s < N - 1);
    }
  }

  // 3. Length-2 butterflies.
  long long s = 0, d = 4;
  do {
    for (long long i0 = s; i0 <= N - 1; i0 += d) {
      T r1 = x[i0];
      x[i0] = r1 + x[i0 + 1];
      x[i0 + 1] = r1 - x[i0 + 1];
      r1 = y[i0];
      y[i0] = r1 + y[i0 + 1];
      y[i0 + 1] = r1 - y[i0 + 1];
    }
    s = 2 * d - 2;
    d = 4 * d;
  } while (s < N - 1);

  // 4. Bit reversal.
  for (long long i = 0, j = 0; i < N - 1; i++) {
    if (i < j) {
      std::swap(x[i], x[j]);
      std::swap(y[i], y[j]);
    }
    long long k = N / 2;
    while (k <= j) {
      j -= k;
      k /= 2;
    }
    j += k;
  }
}

// ---------------------------------------------------------------------------
// Runs and greedy set cover
// ---------------------------------------------------------------------------

struct SEGMENT {
  int begin;
  int end;
  int duration;
  int valid;
};

// Runs of elements > 0; the array (malloc, freed by the caller) holds
// exactly *count records and is allocated even when there are none.
// Every element that is not > 0 (NaN too) is inactive, so each run has
// both a start and an end.
template <class T>
SEGMENT* segmentFind(const T* v, int n, int* count) {
  int runs = 0;
  for (int i = 0; i < n; i++)
    if (v[i] > 0 && (i == 0 || !(v[i - 1] > 0))) runs++;
  SEGMENT* segment = static_cast<SEGMENT*>(std::malloc(sizeof(SEGMENT) * (runs > 0 ? runs : 1)));
  if (segment == NULL) utility_detail::fatalAt("Error in segmentFind: out of memory", __LINE__);
  int k = 0;
  for (int i = 0; i < n; i++) {
    if (v[i] > 0 && (i == 0 || !(v[i - 1] > 0))) segment[k].begin = i;
    if (v[i] > 0 && (i == n - 1 || !(v[i + 1] > 0))) segment[k++].end = i;
  }
  for (k = 0; k < runs; k++) {
    segment[k].duration = segment[k].end - segment[k].begin + 1;
    segment[k].valid = 1;
  }
  *count = runs;
  return segment;
}

void segmentPrint(const SEGMENT* segment, int n);

// Greedy cover of the labels 1..L by rows of a column-major label matrix
// (rewritten in place); returns the number of picks.
int setCover(double* labels, int rows, int cols, int maxPick, int* pick, double* coverage);

// ---------------------------------------------------------------------------
// Linear scaling of pitch vectors
// ---------------------------------------------------------------------------

// Stretched versions of one pitch vector: version i starts at
// scaledPitch[i * maxLen] and uses scaledLen[i] elements.
struct SCALEDVECSET {
  double lowerRatio;
  double upperRatio;
  int resolution;
  int maxLen;
  double* scaledPitch;
  int* scaledLen;
};

// Fills set with resolution (>= 2) versions of pitch, version i stretched to
// len * (lowerRatio + i * (upperRatio - lowerRatio) / (resolution - 1)),
// truncated; a length that comes out 0 leaves its version empty. The arrays
// are malloc'ed; release them with linearScaledVecFree.
void linearScaledVecCreate(const double* pitch, int len, double lowerRatio, double upperRatio, int resolution,
                           SCALEDVECSET* set);
// Frees the set's arrays (not the record) and clears the pointers.
void linearScaledVecFree(SCALEDVECSET* set);

// The length of ratio i in linearScaling (with shift): len * (lowerRatio +
// i * (upperRatio - lowerRatio) / (resolution - 1)), rounded half away from 0.
int linearScalingLen(int len, double lowerRatio, double upperRatio, int resolution, int i);

// distType 1: level shift by the median, sum of absolute differences;
// distType 2: level shift by the mean, sum of squared differences.
// Versions are compared in order until the first one longer than stdLen; a
// version of length 0 is skipped. dist[i] is the distance per element of
// version i, 2147483647 (shift 0) when it was not compared; best receives the
// index of the smallest, which is returned (2147483647 and index 0 when
// nothing was compared).

// Matches the set's versions, in order while they fit in stdPitch; each
// compared version is shifted in place. work has room for the longest
// version compared.
double linearScaling2(SCALEDVECSET* set, const double* stdPitch, int stdLen, int distType, double* dist, double* shift,
                      double* work, int& best, double distBound);
// The same, stretching pitch on the fly (lengths by linearScalingLen); work1
// and work2 have room for the longest length compared.
double linearScaling(const double* pitch, int len, const double* stdPitch, int stdLen, double lowerRatio,
                     double upperRatio, int resolution, int distType, double* dist, double* shift, double* work1,
                     double* work2, int& best, double distBound);
// Without level shift and bound (lengths truncated).
double linearScaling(const double* pitch, int len, const double* stdPitch, int stdLen, double lowerRatio,
                     double upperRatio, int resolution, int distType, double* dist, double* work, int& best);
// Best placement of the shorter vector inside the longer one under a level
// shift; returns the distance sum, 2147483647 (pos -1) for an empty vector.
double lrShiftDist(const double* a, int na, const double* b, int nb, int distType, double& shift, int& pos);

// Linear interpolation of n values to m values, both ends kept; one value
// fills the whole output.
void vecResample(const double* in, int n, double* out, int m);
// The same for ints, with weights in steps of 1/128.
void vecResampleInt(const int* in, int n, int* out, int m);

// ---------------------------------------------------------------------------
// File, table and key=value helpers
// ---------------------------------------------------------------------------

FILE* openFile(const char* path, const char* mode);
void fileWrite(const char* path, const void* data, long len);
void fileWrite(const char* path, double x);
void fileWrite(const char* path, float x);
void fileWrite(const char* path, const std::vector<int>& v);
void fileWrite(const char* path, const std::vector<std::string>& v);
void logVar(double x, const char* path);
void logVar(float x, const char* path);
void logVar(int x, const char* path);
void vecWrite(const int* v, int n, const char* path);
void strVecPrint(std::vector<std::string> list, const char* name, const char* path);

void readBinTable(const char* path, double* buf, int n);
void readBinTable(const char* path, int* buf, int n);
void readTxtTable(const char* path, double* buf, int n);
void readTxtTable(const char* path, int* buf, int n);
void readTable(const char* path, double* buf, int n);
void readTable(const char* path, int* buf, int n);
// line must hold 999 characters; it receives line lineNo (from 1) without
// its newline. A file with fewer lines is fatal.
void getLineInFile(const char* path, int lineNo, char* line);
long getFileSize(const char* path);
long getFileSize(FILE* fp);
bool fileExist(const char* path);
int getFileLineCount(const char* path);
// Whole file in a malloc block of exactly its size (not terminated).
char* fileRead(const char* path, long& len);
void fileRead(const char* path, std::string& text);
void fileRead(const char* path, std::vector<int>& v);
void fileRead(const char* path, std::vector<float>& v);
// Non-empty lines not starting with commentChar, newline removed.
void fileRead(const char* path, std::vector<std::string>& lines, char commentChar);
// Lines split at tabs.
std::vector<std::vector<std::string>> fileRead(const char* path);
// line must hold 256 characters.
void myGets(char* line);
void keyValuePairRead(const char* path, std::vector<std::string>& keys, std::vector<std::string>& values);

// ---------------------------------------------------------------------------
// String and string-vector helpers
// ---------------------------------------------------------------------------

int isBlank(char ch);
int taone(const struct dirent* entry);
void strRep(char* s, char from, char to);
const char* getExtName(const char* path);
void cutTrailingBlank(char* s);
void str2Lower(const char* in, char*& out);
int str2tokenNum(const char* s, int len);
void fileListRecursive(std::vector<std::string>& list, char* dir, const char* ext);

void string2token(const std::string& text, char sep, std::vector<std::string>& tokens, int append);
void stringReplace(std::string& text, const std::string& from, const std::string& to);
void stringToLowerCase(std::string& s);
void stringToUpperCase(std::string& s);
void stringTrimLeadingTrailingBlank(std::string& s);
void strVecJoin(const std::vector<std::string>& list, const char* sep, std::string& out);
void intVecJoin(const std::vector<int>& list, const char* sep, std::string& out);
void strVecRemoveEmptyElement(std::vector<std::string>& list);
int strVecLinSearchFirstMatch(const std::vector<std::string>& list, const std::string& text);
// matchPos 0: contains, 1: begins with, 2: first occurrence ends the element,
// 3: equal.
void strVecLinSearch(const std::vector<std::string>& list, const std::string& text, std::vector<int>& indices,
                     int matchPos);
void strVecBinSearch(const std::vector<std::string>& list, const std::string& text, std::vector<int>& indices,
                     int prefix);
int strVecBinSearchSub0(const std::vector<std::string>& list, int lo, int hi, const std::string& text);
int strVecBinSearchSub1(const std::vector<std::string>& list, int lo, int hi, const std::string& text);
void getAllLatticePath(const std::vector<std::vector<std::string>>& lattice, std::vector<std::string>& paths);

void replaceZeroWithPrevOne(double* v, int n);
double gaussianLog(double x, double mu, double var);
void encodeXor(char* buf, int len, const char* key, int keyLen);

#endif
