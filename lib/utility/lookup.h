// Range search, local extrema and table look-up.
#ifndef VOXKIT_UTILITY_LOOKUP_H
#define VOXKIT_UTILITY_LOOKUP_H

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
// index needs room for (n - 1) / 2 entries, or is nullptr to count them.
template <class T, class I>
int vecLocalMin(const T* v, int n, I* index) {
  int count = 0, a = 0;
  bool armed = false;
  for (int j = 1; j < n; j++) {
    if (v[j - 1] > v[j]) {
      armed = true;
      a = j;
    } else if (v[j - 1] < v[j] && armed) {
      if (index != nullptr) index[count] = (a + j) / 2;
      count++;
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

#endif
