#include "oneProjector.h"

#include <utility>

namespace {

// Smallest tau that is not taken as 0 (2^-52).
const double tinyTau = 2.220446049250313e-16;

// Sift-down of v[k] within v[0 .. last]; w, when given, moves with v. The
// left child wins ties.
void sift(int k, int last, double* v, double* w) {
  int child;
  while ((child = 2 * k + 1) <= last) {
    if (child < last && v[child + 1] > v[child]) child++;
    if (v[k] >= v[child]) return;
    std::swap(v[k], v[child]);
    if (w) std::swap(w[k], w[child]);
    k = child;
  }
}

int delMax(int size, double* v, double* w) {
  std::swap(v[0], v[size - 1]);
  if (w) std::swap(w[0], w[size - 1]);
  sift(0, size - 2, v, w);
  return size - 1;
}

void build(int size, double* v, double* w) {
  for (int k = size / 2; k >= 0; k--) sift(k, size - 1, v, w);
}

void zeros(double* x, int n) {
  for (int i = 0; i < n; i++) x[i] = 0;
}

}  // namespace

void heap_sift(int k, int last, double* v) { sift(k, last, v, nullptr); }
void heap_sift_2(int k, int last, double* v, double* w) { sift(k, last, v, w); }
int heap_del_max(int size, double* v) { return delMax(size, v, nullptr); }
int heap_del_max_2(int size, double* v, double* w) { return delMax(size, v, w); }
void heap_build(int size, double* v) { build(size, v, nullptr); }
void heap_build_2(int size, double* v, double* w) { build(size, v, w); }

int projectI(double* x, const double* b, double tau, int n) {
  // 1. A ball of radius 0.
  if (tau < tinyTau) {
    zeros(x, n);
    return 0;
  }
  // 2. Already within the ball.
  double s = 0;
  for (int i = 0; i < n; i++) s += b[i];
  if (s <= tau) return 0;
  // 3.
  heap_build(n, x);
  double csum = -tau, theta = 0;
  int j = 0;
  // 4. Largest values first until the threshold stops growing.
  while (j < n) {
    const double v = x[0];
    heap_del_max(n - j, x);
    csum += v;
    j += 1;
    const double t = csum / j;
    if (v <= t) break;
    theta = t;
  }
  // 5.
  for (int i = 0; i < n; i++) x[i] = b[i] > theta ? b[i] - theta : 0;
  // 6.
  return j;
}

int projectD(double* x, const double* b, double* dWork, const double* d, double tau, int n) {
  // 1.
  if (tau < tinyTau) {
    zeros(x, n);
    return 0;
  }
  // 2. Ratios, and the weighted sum.
  double s = 0;
  for (int i = 0; i < n; i++) {
    x[i] = b[i] / d[i];
    s += d[i] * b[i];
  }
  if (s <= tau) {
    for (int i = 0; i < n; i++) x[i] = b[i];
    return 0;
  }
  // 3.
  heap_build_2(n, x, dWork);
  double csum = -tau, wsum = 0, theta = 0;
  int j = 0;
  // 4.
  while (j < n) {
    const double r = x[0], w = dWork[0];
    heap_del_max_2(n - j, x, dWork);
    csum += w * w * r;
    wsum += w * w;
    const double t = csum / wsum;
    j += 1;
    if (r <= t) break;
    theta = t;
  }
  // 5.
  for (int i = 0; i < n; i++) x[i] = theta * d[i] < b[i] ? b[i] - theta * d[i] : 0;
  // 6.
  return j;
}
