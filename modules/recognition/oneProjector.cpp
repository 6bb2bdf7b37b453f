#include "oneProjector.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <utility>
#include <vector>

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

int heapProjectI(double* x, const double* b, double tau, int n) {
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

int heapProjectD(double* x, const double* b, double* dWork, const double* d, double tau, int n) {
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

namespace {

void siftDownMin(double* key, double* with, ptrdiff_t k, ptrdiff_t size) {
  for (;;) {
    ptrdiff_t child = 2 * k + 1;
    if (child >= size) return;
    if (child + 1 < size && key[child + 1] < key[child]) child++;
    if (!(key[child] < key[k])) return;
    std::swap(key[k], key[child]);
    std::swap(with[k], with[child]);
    k = child;
  }
}

void sortWithin(double* key, double* with, ptrdiff_t n, int depth) {
  while (n > 16) {
    if (depth-- == 0) {
      // A min-heap whose smallest goes to the end, one after the other.
      for (ptrdiff_t k = n / 2 - 1; k >= 0; k--) siftDownMin(key, with, k, n);
      for (ptrdiff_t size = n - 1; size > 0; size--) {
        std::swap(key[0], key[size]);
        std::swap(with[0], with[size]);
        siftDownMin(key, with, 0, size);
      }
      return;
    }
    const double a = key[0], b = key[n / 2], c = key[n - 1];
    const double pivot = std::max(std::min(a, b), std::min(std::max(a, b), c));
    ptrdiff_t i = -1, j = n;
    for (;;) {
      do i++; while (key[i] > pivot);
      do j--; while (key[j] < pivot);
      if (i >= j) break;
      std::swap(key[i], key[j]);
      std::swap(with[i], with[j]);
    }
    // [0, j] holds no key below the pivot, (j, n) none above it.
    const ptrdiff_t left = j + 1;
    if (left < n - left) {
      sortWithin(key, with, left, depth);
      key += left;
      with += left;
      n -= left;
    } else {
      sortWithin(key + left, with + left, n - left, depth);
      n = left;
    }
  }
  for (ptrdiff_t i = 1; i < n; i++) {
    const double k = key[i], w = with[i];
    ptrdiff_t j = i;
    for (; j > 0 && key[j - 1] < k; j--) {
      key[j] = key[j - 1];
      with[j] = with[j - 1];
    }
    key[j] = k;
    with[j] = w;
  }
}

}  // namespace

void sortDescendingWith(double* key, double* with, ptrdiff_t n, int depth) {
  if (depth < 0) {
    depth = 0;
    for (ptrdiff_t m = n; m > 1; m /= 2) depth += 2;
  }
  sortWithin(key, with, n, depth);
}

namespace {

// Step 4 over values given largest first (with their weights in the
// weighted form): the sums, the count and the threshold as the heap
// versions keep them.
struct ThresholdWalk {
  double csum, wsum = 0, theta = 0;
  double csumBefore = 0, wsumBefore = 0;  // before the value that stopped it
  int j = 0;
  bool stopped = false;

  explicit ThresholdWalk(double tau) : csum(-tau) {}

  // False once the threshold stops growing.
  bool take(double v) {
    csum += v;
    j += 1;
    const double t = csum / j;
    if (v <= t) return !(stopped = true);
    theta = t;
    return true;
  }
  bool take(double r, double w) {
    csumBefore = csum;
    wsumBefore = wsum;
    csum += w * w * r;
    wsum += w * w;
    const double t = csum / wsum;
    j += 1;
    if (r <= t) return !(stopped = true);
    theta = t;
    return true;
  }
};

// v, or +0 when not kept, without a branch (the compiler would branch on
// a choice between v and 0, and the choices of the estimate's rounds go
// either way at random).
inline double keptOrZero(bool kept, double v) {
  uint64_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  bits &= 0 - static_cast<uint64_t>(kept);
  std::memcpy(&v, &bits, sizeof v);
  return v;
}

// Moves the values of x[0 .. m) above theta to its front (without
// branching on them); returns their count, their sum in sum.
int moveAbove(double* x, int m, double theta, double& sum) {
  int kept = 0;
  sum = 0;
  for (int i = 0; i < m; i++) {
    const double v = x[i];
    const bool above = v > theta;
    x[i] = x[kept];
    x[kept] = v;
    kept += above;
    sum += keptOrZero(above, v);
  }
  return kept;
}

// Brings b into x with the values above an estimate of the threshold in
// front: Michelot's iteration, each threshold that of the values above the
// one before, from the mean of them all, grows up to the threshold and
// stops there. Returns where the blocks of x end, the front first: each
// round leaves behind a block of values below those it keeps, so the
// blocks come in descending order (every value of a block above those of
// the blocks after it). The first round reads b, the kept values filling x
// from the front, the others from the back.
std::vector<int> blocksAboveEstimate(double* x, const double* b, int n, double total, double tau,
                                     int rounds) {
  double theta = (total - tau) / n;
  if (rounds == 0 || !std::isfinite(theta)) {
    std::copy(b, b + n, x);
    return rounds == 0 ? std::vector<int>{0, n} : std::vector<int>{n};
  }
  int kept = 0, back = n - 1;
  double sum = 0;
  for (int i = 0; i < n; i++) {
    const double v = b[i];
    const bool above = v > theta;
    x[kept] = v;
    x[back] = v;
    kept += above;
    back -= !above;
    sum += keptOrZero(above, v);
  }
  std::vector<int> ends{n};
  for (int round = 1; kept > 0 && kept < ends.front(); round++) {
    ends.insert(ends.begin(), kept);
    theta = (sum - tau) / kept;
    if (round == rounds || !std::isfinite(theta)) break;
    kept = moveAbove(x, kept, theta, sum);
  }
  return ends;
}

// Equal ratios leave the heap in an order that depends on where they sit in
// it, and with unequal weights that order changes the sums. The sorted walk
// over ratio[0 .. count) (count taken, the last one the stop when stopped)
// gives the heap's result when every run of equal ratios it reached has one
// weight, or when the run the stop opens would stop on any of its entries.
bool tiesAgree(const double* ratio, const double* weight, int count, int size,
               const ThresholdWalk& walk) {
  for (int first = 0; first < count;) {
    int end = first + 1;
    bool oneWeight = true;
    while (end < size && ratio[end] == ratio[first]) oneWeight &= weight[end++] == weight[first];
    if (!oneWeight) {
      if (!walk.stopped || first != count - 1) return false;
      for (int k = first; k < end; k++) {
        const double w = weight[k], r = ratio[k];
        const double csum = walk.csumBefore + w * w * r, wsum = walk.wsumBefore + w * w;
        if (!(r <= csum / wsum)) return false;
      }
    }
    first = end;
  }
  return true;
}

}  // namespace

int projectI(double* x, const double* b, double tau, int n, int estimateRounds) {
  // 1. A ball of radius 0.
  if (tau < tinyTau) {
    zeros(x, n);
    return 0;
  }
  // 2. Already within the ball.
  double s = 0;
  for (int i = 0; i < n; i++) s += b[i];
  if (s <= tau) {
    std::copy(b, b + n, x);
    return 0;
  }
  // 3. The values above an estimate of the threshold first, then blocks of
  // smaller ones.
  const std::vector<int> ends = blocksAboveEstimate(x, b, n, s, tau, estimateRounds);
  // 4. Largest values first until the threshold stops growing: the front
  // sorted, then each block in growing sorted chunks.
  ThresholdWalk walk(tau);
  std::sort(x, x + ends[0], std::greater<double>());
  for (int i = 0; i < ends[0] && walk.take(x[i]); i++) {
  }
  for (size_t block = 1; block < ends.size() && !walk.stopped; block++) {
    const int end = ends[block];
    for (int from = ends[block - 1], chunk = 1; !walk.stopped && from < end;
         from += chunk, chunk = chunk > n / 16 ? n : 16 * chunk) {
      chunk = std::min(chunk, end - from);
      std::nth_element(x + from, x + from + chunk - 1, x + end, std::greater<double>());
      std::sort(x + from, x + from + chunk - 1, std::greater<double>());
      for (int i = from; i < from + chunk && walk.take(x[i]); i++) {
      }
    }
  }
  // 5.
  const double theta = walk.theta;
  for (int i = 0; i < n; i++) x[i] = b[i] > theta ? b[i] - theta : 0;
  // 6.
  return walk.j;
}

// Pairs of a ratio and its weight kept in x: ratio k at x[k], its weight at
// x[n - 1 - k], so that up to n / 2 pairs fit.
struct PairsInX {
  double* ratio;
  double* weightEnd;
  double weight(int k) const { return weightEnd[-k]; }
  void swap(int i, int k) {
    std::swap(ratio[i], ratio[k]);
    std::swap(weightEnd[-i], weightEnd[-k]);
  }
};

int projectD(double* x, const double* b, const double* d, double tau, int n) {
  // 1.
  if (tau < tinyTau) {
    zeros(x, n);
    return 0;
  }
  // 2. The weighted sum (and the weights' that starts the estimate).
  double s = 0, wsum = 0;
  for (int i = 0; i < n; i++) {
    s += d[i] * b[i];
    wsum += d[i] * d[i];
  }
  if (s <= tau) {
    std::copy(b, b + n, x);
    return 0;
  }
  // 3. An estimate of the threshold as in the unweighted form. Once at
  // most half the ratios are above it, those are kept in x with their
  // weights and the next rounds move them there.
  PairsInX pairs{x, x + n - 1};
  double theta = (s - tau) / wsum;
  int stored = 0, above = n;
  for (int round = 0; round < projectEstimateRounds && std::isfinite(theta); round++) {
    int kept = 0;
    double csum = 0;
    wsum = 0;
    if (stored == 0) {
      // Every pair is written to the next free place, which only the pairs
      // above the estimate keep.
      const int fit = n / 2;
      for (int i = 0; i < n; i++) {
        const double r = b[i] / d[i], w = d[i];
        const bool in = r > theta;
        if (kept < fit) {
          pairs.ratio[kept] = r;
          pairs.weightEnd[-kept] = w;
        }
        kept += in;
        csum += keptOrZero(in, w * w * r);
        wsum += keptOrZero(in, w * w);
      }
      if (kept > 0 && kept <= fit) stored = kept;
    } else {
      for (int i = 0; i < above; i++) {
        const double r = pairs.ratio[i], w = pairs.weight(i);
        const bool in = r > theta;
        pairs.swap(i, kept);
        kept += in;
        csum += keptOrZero(in, w * w * r);
        wsum += keptOrZero(in, w * w);
      }
    }
    if (kept == above || kept == 0) break;
    above = kept;
    theta = (csum - tau) / wsum;
  }
  if (std::isfinite(theta)) {
    // The ratios above it, a little lowered, and those equal to the largest
    // below it, with their weights, sorted largest first.
    theta -= std::abs(theta) * 1e-12;
    double* ratio = x;
    double* weight = nullptr;
    std::vector<double> apart;
    int size = 0;
    if (stored > 0) {
      // Among the pairs kept: found there when one of them is below.
      int count = 0;
      for (int i = 0; i < stored; i++)
        if (pairs.ratio[i] > theta) pairs.swap(i, count++);
      if (count < stored) {
        const double largestBelow = *std::max_element(pairs.ratio + count, pairs.ratio + stored);
        size = count;
        for (int i = count; i < stored; i++)
          if (pairs.ratio[i] == largestBelow) pairs.swap(i, size++);
        std::reverse(x + n - size, x + n);
        weight = x + n - size;
      }
    }
    if (weight == nullptr) {
      // Among all the ratios, in two passes.
      int count = 0, next = 0;
      double largestBelow = 0;
      for (int i = 0; i < n; i++) {
        const double r = b[i] / d[i];
        if (r > theta) {
          count++;
        } else if (next == 0 || r > largestBelow) {
          largestBelow = r;
          next = 1;
        } else if (r == largestBelow) {
          next++;
        }
      }
      size = count + next;
      if (2 * static_cast<size_t>(size) > static_cast<size_t>(n)) apart.resize(size);
      weight = apart.empty() ? x + size : apart.data();
      for (int i = 0, k = 0; i < n; i++) {
        const double r = b[i] / d[i];
        if (r > theta || (next > 0 && r == largestBelow)) {
          ratio[k] = r;
          weight[k++] = d[i];
        }
      }
    }
    sortDescendingWith(ratio, weight, size);
    // 4. Largest ratios first until the threshold stops growing.
    ThresholdWalk walk(tau);
    for (int k = 0; k < size && walk.take(ratio[k], weight[k]); k++) {
    }
    if ((walk.stopped || walk.j == n) && tiesAgree(ratio, weight, walk.j, size, walk)) {
      // 5.
      const double t = walk.theta;
      for (int i = 0; i < n; i++) x[i] = t * d[i] < b[i] ? b[i] - t * d[i] : 0;
      // 6.
      return walk.j;
    }
  }
  // Ties the sort cannot order as the heap does, or sums out of range:
  // the heap itself.
  std::vector<double> dWork(d, d + n);
  return heapProjectD(x, b, dWork.data(), d, tau, n);
}
