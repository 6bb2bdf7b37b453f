// Nearest columns with early abandon, and pairwise distance tables.
#include "neighbours.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstddef>

#include "utility.h"

bool distanceWithin(const double* a, const double* b, int dim, int type, double bound,
                    double& sum) {
  sum = 0.0;
  for (int i = 0; i < dim; i++) {
    const double d = a[i] - b[i];
    sum += type == 1 ? std::abs(d) : d * d;
    if (sum > bound) return false;
  }
  return true;
}

void nearestColumns(const double* query, int queryNum, const double* data, int dataNum, int dim,
                    int type, int nnCount, const unsigned char* skip, int* index, double* dist) {
  const size_t stride = static_cast<size_t>(dim);
  // At most dataNum entries are ever filled: the list is kept that long and
  // the entries past it stay unfilled.
  const int kept = std::min(nnCount, dataNum);
  for (int q = 0; q < queryNum; q++) {
    // The list of column q, best first, starts empty: largest double, -1.
    double* best = dist + static_cast<size_t>(nnCount) * q;
    int* which = index + static_cast<size_t>(nnCount) * q;
    std::fill(best, best + nnCount, DBL_MAX);
    std::fill(which, which + nnCount, -1);
    const double* x = query + stride * q;
    for (int i = 0; i < dataNum; i++) {
      if (skip != nullptr && skip[i]) continue;
      double d;
      if (!distanceWithin(x, data + stride * i, dim, type, best[kept - 1], d)) continue;
      // The first entry d is smaller than takes it; ties keep the earlier column.
      const int j = static_cast<int>(std::upper_bound(best, best + kept, d) - best);
      if (j == kept) continue;
      std::copy_backward(best + j, best + kept - 1, best + kept);
      std::copy_backward(which + j, which + kept - 1, which + kept);
      best[j] = d;
      which[j] = i;
    }
  }
}

namespace {

double pairDistance(const double* x, const double* y, int dim, PairDistance kind) {
  switch (kind) {
    case PAIR_L1:
      return vecDistance(x, y, dim, 1);
    case PAIR_L2:
      return std::sqrt(vecDistance(x, y, dim, 2));
    default:
      return vecDistance(x, y, dim, 2);
  }
}

}  // namespace

void pairDistances(const double* m1, int n1, const double* m2, int n2, int dim, PairDistance kind,
                   double* out) {
  const size_t stride = static_cast<size_t>(dim);
  for (int j = 0; j < n2; j++)
    for (int i = 0; i < n1; i++)
      out[i + static_cast<size_t>(n1) * j] = pairDistance(m1 + stride * i, m2 + stride * j, dim, kind);
}

void selfPairDistances(const double* m, int n, int dim, PairDistance kind, double* out) {
  const size_t stride = static_cast<size_t>(dim);
  for (int j = 1; j < n; j++)
    for (int i = 0; i < j; i++) {
      const double d = pairDistance(m + stride * i, m + stride * j, dim, kind);
      out[i + static_cast<size_t>(n) * j] = d;
      out[j + static_cast<size_t>(n) * i] = d;
    }
}
