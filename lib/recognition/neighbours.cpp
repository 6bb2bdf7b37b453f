// Nearest columns with early abandon, and pairwise distance tables.
#include "neighbours.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <vector>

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

namespace {

// A column and its sum. Columns are met in increasing order, so the first
// met of two equal sums is the lower column.
struct Candidate {
  double dist;
  int column;
};

// Nearer, or as near and lower.
inline bool nearer(const Candidate& a, const Candidate& b) {
  return a.dist < b.dist || (a.dist == b.dist && a.column < b.column);
}

// Lists up to this long are kept sorted by insertion; longer ones gather
// candidates in a buffer twice as long, cut back to the nearest kept each
// time it fills, and from a quarter of the columns on gather every sum.
const int kInsertedUpTo = 16;
const int kCutBelowShare = 4;

// The nearest columns of one query at a time, best first, in a buffer
// reused from query to query.
class NearestSearch {
 public:
  NearestSearch(const double* data, int dataNum, int dim, int type, int nnCount,
                const unsigned char* skip)
      : data_(data), dataNum_(dataNum), dim_(dim), type_(type),
        kept_(std::min(nnCount, dataNum)), skip_(skip) {}

  // The kept columns of query x, best first; fewer than kept when fewer
  // qualify (a sum is NaN, or not below the largest double).
  const std::vector<Candidate>& find(const double* x) {
    found_.clear();
    if (kept_ <= kInsertedUpTo)
      insertSorted(x);
    else
      gatherAndCut(x);
    return found_;
  }

 private:
  const double* column(int i) const { return data_ + static_cast<size_t>(dim_) * i; }
  bool skipped(int i) const { return skip_ != nullptr && skip_[i]; }

  // Each accepted column shifts the farther ones down a place; the list
  // starts as kept_ unfilled entries (the largest double).
  void insertSorted(const double* x) {
    best_.assign(kept_, Candidate{DBL_MAX, -1});
    for (int i = 0; i < dataNum_; i++) {
      if (skipped(i)) continue;
      double d;
      if (!distanceWithin(x, column(i), dim_, type_, best_[kept_ - 1].dist, d)) continue;
      // The first entry d is smaller than takes it; ties keep the earlier column.
      const auto at = std::upper_bound(best_.begin(), best_.end(), d,
                                       [](double v, const Candidate& c) { return v < c.dist; });
      if (at == best_.end()) continue;
      std::copy_backward(at, best_.end() - 1, best_.end());
      *at = Candidate{d, i};
    }
    for (const Candidate& c : best_)
      if (c.column >= 0) found_.push_back(c);
  }

  // Candidates below the bound are gathered; a full buffer is cut back to
  // its kept_ nearest, the farthest of which bounds (and abandons) the sums
  // after it: a later column as near is no nearer. At the end the kept
  // nearest are selected and sorted.
  void gatherAndCut(const double* x) {
    const size_t cut = static_cast<size_t>(kept_);
    const size_t full = static_cast<long long>(kept_) * kCutBelowShare < dataNum_ ? 2 * cut : 0;
    double bound = DBL_MAX;
    for (int i = 0; i < dataNum_; i++) {
      if (skipped(i)) continue;
      double d;
      if (!distanceWithin(x, column(i), dim_, type_, bound, d) || !(d < bound)) continue;
      found_.push_back(Candidate{d, i});
      if (found_.size() == full) {
        std::nth_element(found_.begin(), found_.begin() + (cut - 1), found_.end(), nearer);
        found_.resize(cut);
        bound = found_.back().dist;
      }
    }
    if (found_.size() > cut) {
      std::nth_element(found_.begin(), found_.begin() + (cut - 1), found_.end(), nearer);
      found_.resize(cut);
    }
    std::sort(found_.begin(), found_.end(), nearer);
  }

  const double* data_;
  int dataNum_, dim_, type_, kept_;
  const unsigned char* skip_;
  std::vector<Candidate> found_, best_;
};

}  // namespace

void nearestColumns(const double* query, int queryNum, const double* data, int dataNum, int dim,
                    int type, int nnCount, const unsigned char* skip, int* index, double* dist) {
  NearestSearch search(data, dataNum, dim, type, nnCount, skip);
  for (int q = 0; q < queryNum; q++) {
    const std::vector<Candidate>& found = search.find(query + static_cast<size_t>(dim) * q);
    double* best = dist + static_cast<size_t>(nnCount) * q;
    int* which = index + static_cast<size_t>(nnCount) * q;
    const int filled = static_cast<int>(found.size());
    for (int k = 0; k < filled; k++) {
      best[k] = found[k].dist;
      which[k] = found[k].column;
    }
    std::fill(best + filled, best + nnCount, DBL_MAX);
    std::fill(which + filled, which + nnCount, -1);
  }
}

void nearestColumnTables(const double* query, int queryNum, const double* data, int dataNum,
                         int dim, int type, int nnCount, const unsigned char* skip, double* index,
                         double* dist) {
  NearestSearch search(data, dataNum, dim, type, nnCount, skip);
  auto root = [type](double d) { return type == 2 ? std::sqrt(d) : d; };
  const double unfilled = root(DBL_MAX);
  for (int q = 0; q < queryNum; q++) {
    const std::vector<Candidate>& found = search.find(query + static_cast<size_t>(dim) * q);
    const size_t from = static_cast<size_t>(nnCount) * q;
    const size_t filled = found.size();
    for (size_t k = 0; k < filled; k++) index[from + k] = found[k].column + 1.0;
    if (dist == nullptr) continue;
    for (size_t k = 0; k < filled; k++) dist[from + k] = root(found[k].dist);
    std::fill(dist + from + filled, dist + from + nnCount, unfilled);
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
