// Median by counting and the qsort comparators.
#include "medians.h"

int vecMedianByCounting(const int* v, int n, int* hist, int histLen) {
  if (n < 1 || histLen < 1) {
    for (int i = 0; i < n; i++) {
      mexPrintf("Out of bound!\n");
      mexPrintf("vec[%d]=%d, histVecLen=%d\n", i, v[i], histLen);
    }
    return 0;
  }
  for (int i = 0; i < histLen; i++) hist[i] = 0;
  for (int i = 0; i < n; i++) {
    int bin = v[i];
    if (bin < 0 || bin > histLen - 1) {
      mexPrintf("Out of bound!\n");
      mexPrintf("vec[%d]=%d, histVecLen=%d\n", i, v[i], histLen);
      bin = bin < 0 ? 0 : histLen - 1;
    }
    hist[bin]++;
  }
  // Every value has a bin, so the running sum reaches the target by the last bin.
  int target = n / 2 + 1;
  int sum = 0, i = 0, a = 0;
  for (; i < histLen - 1; i++) {
    sum += hist[i];
    if (sum >= target) break;
    if (hist[i] > 0) a = i;
  }
  if (n % 2 == 1 || hist[i] > 1) return i;
  return (i + a) / 2;
}

static int signOfDifference(double d) {
  if (d == 0) return 0;
  if (d < 0) return -1;
  return 1;
}

int sortFunction(const void* a, const void* b) {
  return signOfDifference(*static_cast<const double*>(a) - *static_cast<const double*>(b));
}

int doubleSortFunction(const void* a, const void* b) { return sortFunction(a, b); }

int floatSortFunction(const void* a, const void* b) {
  return signOfDifference(*static_cast<const float*>(a) - *static_cast<const float*>(b));
}

int intSortFunction(const void* a, const void* b) {
  int x = *static_cast<const int*>(a), y = *static_cast<const int*>(b);
  return x < y ? -1 : (x > y ? 1 : 0);
}
