// Linear scaling of pitch vectors: stretched versions, matching under a
// level shift, sliding placement, and the linear resampling behind them.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "utility.h"

using utility_detail::fatalAt;

namespace {
const double FAR_AWAY = 2147483647.0;

// Level shift of a difference vector: its median for distType 1, its mean
// for distType 2. line is the caller's line for the unknown-type message.
double levelShift(const double* d, int n, int distType, int line) {
  if (distType == 1) return vecMedian(d, n);
  if (distType == 2) return vecMean(d, n);
  fatalAt("Unknown distance type", line);
}

// The smallest distance among the versions compared so far and its index,
// the first of equal minima (as vecMin over the compared ones).
struct Smallest {
  int index = -1;
  double value = FAR_AWAY;
  void offer(int i, double d) {
    if (index < 0 || d < value) {
      index = i;
      value = d;
    }
  }
  // 2147483647 and index 0 when none was compared.
  double result(int& best) const {
    best = index < 0 ? 0 : index;
    return value;
  }
};

// Truncation toward zero; NaN gives 0, values beyond the int range saturate.
int truncated(double x) {
  if (std::isnan(x)) return 0;
  if (x >= 2147483647.0) return INT_MAX;
  if (x <= -2147483648.0) return INT_MIN;
  return static_cast<int>(x);
}

// len times ratio i of resolution ratios spread evenly from lowerRatio to
// upperRatio, before rounding.
double stretchedLength(int len, double lowerRatio, double upperRatio, int resolution, int i) {
  return (i * (upperRatio - lowerRatio) / (resolution - 1) + lowerRatio) * len;
}

std::string str(double x) { return std::to_string(x); }
std::string str(int x) { return std::to_string(x); }

void checkRatioCount(const char* routine, int resolution, int len, int line) {
  if (resolution < 2)
    fatalAt(std::string(routine) + " needs a resolution of at least 2, resolution=" + str(resolution), line);
  if (len < 1) fatalAt(std::string(routine) + " needs a pitch vector of at least one element, len=" + str(len), line);
}

// Shifts version (L values) by the level shift of its difference to stdPitch
// (diff has room for L values) and gives its distance to stdPitch per value,
// 2147483647 / L once the sum passes L * distBound. line is the caller's line
// for the unknown-type message.
double shiftedDistance(double* version, const double* stdPitch, int L, int distType, double distBound,
                       double* diff, double& shift, int line) {
  vecMinus(version, stdPitch, L, diff);
  shift = levelShift(diff, L, distType, line);
  vecMinus(version, shift, L, version);
  return vecDistance2(version, stdPitch, L, distType, L * distBound) / L;
}
}  // namespace

// ---------------------------------------------------------------------------
// Stretched versions
// ---------------------------------------------------------------------------

void linearScaledVecCreate(const double* pitch, int len, double lowerRatio, double upperRatio, int resolution,
                           SCALEDVECSET* set) {
  checkRatioCount("linearScaledVecCreate", resolution, len, 65);
  if (!(lowerRatio <= upperRatio))
    fatalAt("linearScaledVecCreate needs lowerRatio <= upperRatio, lowerRatio=" + str(lowerRatio) +
                ", upperRatio=" + str(upperRatio),
            69);
  double room = len * upperRatio;
  if (!(room < 2147483648.0))
    fatalAt("linearScaledVecCreate: " + str(len) + " x " + str(upperRatio) + " values per version do not fit an int",
            73);
  const int maxLen = std::max(truncated(room), 0);

  std::vector<int> lengths(resolution);
  for (int i = 0; i < resolution; i++) {
    int length = truncated(stretchedLength(len, lowerRatio, upperRatio, resolution, i));
    // The last ratio may come out one rounding step above upperRatio.
    if (length > maxLen) length = maxLen;
    lengths[i] = std::max(length, 0);
  }

  const size_t cells = static_cast<size_t>(resolution) * static_cast<size_t>(maxLen);
  double* rows = static_cast<double*>(std::calloc(cells > 0 ? cells : 1, sizeof(double)));
  int* used = static_cast<int*>(std::malloc(sizeof(int) * resolution));
  if (rows == NULL || used == NULL) {
    std::free(rows);
    std::free(used);
    fatalAt("linearScaledVecCreate: not enough memory for " + str(resolution) + " versions of " + str(maxLen) +
                " values",
            93);
  }

  set->lowerRatio = lowerRatio;
  set->upperRatio = upperRatio;
  set->resolution = resolution;
  set->maxLen = maxLen;
  set->scaledPitch = rows;
  set->scaledLen = used;
  for (int i = 0; i < resolution; i++) {
    used[i] = lengths[i];
    // A version whose length comes out 0 stays empty.
    if (lengths[i] > 0) vecResample(pitch, len, rows + static_cast<size_t>(i) * maxLen, lengths[i]);
  }
}

void linearScaledVecFree(SCALEDVECSET* set) {
  std::free(set->scaledPitch);
  std::free(set->scaledLen);
  set->scaledPitch = NULL;
  set->scaledLen = NULL;
}

int linearScalingLen(int len, double lowerRatio, double upperRatio, int resolution, int i) {
  return myRound(stretchedLength(len, lowerRatio, upperRatio, resolution, i));
}

// ---------------------------------------------------------------------------
// Matching
// ---------------------------------------------------------------------------

// In the matching routines a version of length 0 (or less) is skipped: its
// distance stays 2147483647 and its shift 0.

double linearScaling2(SCALEDVECSET* set, const double* stdPitch, int stdLen, int distType, double* dist, double* shift,
                      double* work, int& best, double distBound) {
  const int resolution = set->resolution;
  if (resolution < 0) fatalAt("linearScaling2 needs a count of versions, resolution=" + str(resolution), 123);
  // 1. Nothing compared yet.
  for (int i = 0; i < resolution; i++) {
    dist[i] = FAR_AWAY;
    shift[i] = 0;
  }

  // 2., 3. Versions in order while they fit the reference.
  Smallest smallest;
  for (int i = 0; i < resolution; i++) {
    const int L = set->scaledLen[i];
    if (L > stdLen) break;
    if (L < 1) continue;
    if (L > set->maxLen)
      fatalAt("linearScaling2: version " + str(i) + " has length " + str(L) + ", more than the room of " +
                  str(set->maxLen),
              136);
    double* version = set->scaledPitch + static_cast<size_t>(i) * set->maxLen;
    dist[i] = shiftedDistance(version, stdPitch, L, distType, distBound, work, shift[i], 491);
    smallest.offer(i, dist[i]);
  }

  // 4. The best version.
  return smallest.result(best);
}

double linearScaling(const double* pitch, int len, const double* stdPitch, int stdLen, double lowerRatio,
                     double upperRatio, int resolution, int distType, double* dist, double* shift, double* work1,
                     double* work2, int& best, double distBound) {
  checkRatioCount("linearScaling", resolution, len, 152);
  // 1. Nothing compared yet.
  for (int i = 0; i < resolution; i++) {
    dist[i] = FAR_AWAY;
    shift[i] = 0;
  }

  Smallest smallest;
  for (int i = 0; i < resolution; i++) {
    // 2. The stretched length, rounded; stop once it passes the reference.
    const int L = linearScalingLen(len, lowerRatio, upperRatio, resolution, i);
    if (L > stdLen) break;
    if (L < 1) continue;
    // 3. Stretch, shift to the reference, measure.
    vecResample(pitch, len, work1, L);
    dist[i] = shiftedDistance(work1, stdPitch, L, distType, distBound, work2, shift[i], 410);
    smallest.offer(i, dist[i]);
  }

  // 4. The best ratio.
  return smallest.result(best);
}

double linearScaling(const double* pitch, int len, const double* stdPitch, int stdLen, double lowerRatio,
                     double upperRatio, int resolution, int distType, double* dist, double* work, int& best) {
  checkRatioCount("linearScaling", resolution, len, 177);
  for (int i = 0; i < resolution; i++) dist[i] = FAR_AWAY;

  Smallest smallest;
  for (int i = 0; i < resolution; i++) {
    const int L = truncated(stretchedLength(len, lowerRatio, upperRatio, resolution, i));
    if (L > stdLen) break;
    if (L < 1) continue;
    vecResample(pitch, len, work, L);
    dist[i] = vecDistance(work, stdPitch, L, distType) / L;
    smallest.offer(i, dist[i]);
  }
  return smallest.result(best);
}

double lrShiftDist(const double* a, int na, const double* b, int nb, int distType, double& shift, int& pos) {
  // 1. An empty vector has no placement.
  shift = FAR_AWAY;
  pos = -1;
  if (na <= 0 || nb <= 0) return FAR_AWAY;

  // 2. The shorter vector (a on equal lengths) slides along the longer one.
  const double *shorter = a, *longer = b;
  int nS = na, nG = nb;
  if (nb < na) {
    shorter = b;
    longer = a;
    nS = nb;
    nG = na;
  }

  // 3. Placements in ascending order; the earliest of equal distances wins.
  std::vector<double> diff(nS), moved(nS);
  double bestDist = FAR_AWAY;
  for (int p = 0; p <= nG - nS; p++) {
    vecMinus(shorter, longer + p, nS, diff.data());
    double s = levelShift(diff.data(), nS, distType, 530);
    vecMinus(shorter, s, nS, moved.data());
    double d = vecDistance(moved.data(), longer + p, nS, distType);
    if (d < bestDist) {
      bestDist = d;
      shift = s;
      pos = p;
    }
  }

  // 4. A sum, not divided by the length.
  return bestDist;
}

// ---------------------------------------------------------------------------
// Resampling
// ---------------------------------------------------------------------------

namespace {
void checkResample(const char* routine, int n, int m, int line) {
  if (n < 1 || m < 1 || (n < 2 && m > 2))
    fatalAt(std::string(routine) + " cannot resample " + str(n) + " values to " + str(m), line);
}
}  // namespace

void vecResample(const double* in, int n, double* out, int m) {
  // One value: every point is that value.
  if (n == 1 && m >= 1) {
    for (int i = 0; i < m; i++) out[i] = in[0];
    return;
  }
  checkResample("vecResample", n, m, 239);
  out[0] = in[0];
  out[m - 1] = in[n - 1];
  for (int i = 1; i <= m - 2; i++) {
    int q = static_cast<int>(static_cast<long long>(i) * (n - 1) / (m - 1));
    double f = static_cast<double>(i) * (n - 1) / (m - 1) - q;
    out[i] = f * in[q + 1] + (1 - f) * in[q];
  }
}

// Positions and weights are formed in 64 bits, so long vectors and large
// samples do not overflow.
void vecResampleInt(const int* in, int n, int* out, int m) {
  checkResample("vecResampleInt", n, m, 252);
  out[0] = in[0];
  out[m - 1] = in[n - 1];
  if (m <= 2) return;
  const long long N = n - 1, M = m - 1;
  for (int i = 1; i <= m - 2; i++) {
    long long q = i * N / M;
    long long w = (i * N * 128 + M / 2) / M - 128 * q;
    out[i] = static_cast<int>(((128 - w) * in[q] + w * in[q + 1]) / 128);
  }
}
