// Median by counting and the qsort comparators.
#include "medians.h"

#include <cstdint>
#include <cstring>
#include <memory>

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

namespace {

// The values left in the middle range are copied and selected once there
// are at most this many (shorter vectors are copied whole, as
// vecMedianOrNaN does).
const size_t kSelectBelow = 1 << 14;
const int kBinBits = 16;

// The bits of x as an unsigned integer in the order of the numbers: -0
// just below +0, negative NaNs below -Inf, positive ones above +Inf.
inline uint64_t rankKey(double x) {
  uint64_t u;
  std::memcpy(&u, &x, sizeof u);
  const uint64_t sign = static_cast<uint64_t>(static_cast<int64_t>(u) >> 63);
  return u ^ (sign | (1ULL << 63));
}

inline double keyValue(uint64_t key) {
  const uint64_t u = (key >> 63) != 0 ? key & ~(1ULL << 63) : ~key;
  double x;
  std::memcpy(&x, &u, sizeof x);
  return x;
}

// Values rounded to floats, held while the rounding keeps every comparison
// between them: a value whose float compares equal to that of a different
// value is refused, as is one more distinct value than the table checks.
// Gives back the value behind each float.
class FloatRounding {
 public:
  FloatRounding() : key_(kSlots, kEmpty), value_(kSlots) {}

  bool add(double x, float f) {
    const uint32_t key = keyOf(f);
    for (size_t s = slotOf(key);; s = (s + 1) & (kSlots - 1)) {
      if (key_[s] == key) return value_[s] == x;
      if (key_[s] == kEmpty) {
        if (++used_ > kSlots / 2) return false;
        key_[s] = key;
        value_[s] = x;
        return true;
      }
    }
  }

  // The value behind f, one that was added: a zero keeps its own sign.
  double value(float f) const {
    const uint32_t key = keyOf(f);
    size_t s = slotOf(key);
    while (key_[s] != key) s = (s + 1) & (kSlots - 1);
    return value_[s] == 0 ? static_cast<double>(f) : value_[s];
  }

 private:
  static const size_t kSlots = 4096;
  static const uint32_t kEmpty = ~0u;  // a NaN's bits: no value rounds to it

  // -0 and +0 compare equal: one key (-0 + 0 is +0, without a branch on
  // the sign).
  static uint32_t keyOf(float f) {
    const float zeroed = f + 0.0f;
    uint32_t key;
    std::memcpy(&key, &zeroed, sizeof key);
    return key;
  }
  static size_t slotOf(uint32_t key) { return (key * 2654435769u) >> 20; }

  std::vector<uint32_t> key_;
  std::vector<double> value_;
  size_t used_ = 0;
};

const int kRoundFrom = 1 << 22;

// vecMedian of v (no NaN), the same bits. When the values round to floats
// that compare as they do (every value a float, or few distinct ones that
// stay apart), the same selection runs on the floats over half the bytes:
// its comparisons give the same answers, so it moves the values alike and
// the same one, -0 or +0, comes out.
double selectedAsAlways(const double* v, int n) {
  // Left unset: the pages past a value that stops the rounding are never
  // touched.
  std::unique_ptr<float[]> narrow(new float[n]);
  int exact = 0;
  while (exact < n) {
    narrow[exact] = static_cast<float>(v[exact]);
    if (static_cast<double>(narrow[exact]) != v[exact]) break;
    exact++;
  }
  // Checking the rounding takes a pass over v: it pays where the copy of
  // doubles is large (measured from 2^22 values on), not below.
  if (exact < n && n < kRoundFrom) return vecMedian(v, n);
  std::unique_ptr<FloatRounding> rounding;
  if (exact < n) {
    rounding.reset(new FloatRounding);
    for (int i = 0; i < n; i++) {
      if (i > exact) narrow[i] = static_cast<float>(v[i]);
      if (!rounding->add(v[i], narrow[i])) return vecMedian(v, n);
    }
  }
  const auto valueOf = [&](float f) { return rounding ? rounding->value(f) : static_cast<double>(f); };
  const utility_detail::MedianLess<float> less;
  float* const first = narrow.get();
  float* const at = first + (n - 1) / 2;
  std::nth_element(first, at, first + n, less);
  if (n % 2 == 1) return valueOf(*at);
  const float upper = *std::min_element(at + 1, first + n, less);
  return utility_detail::middleOfTwo(valueOf(*at), valueOf(upper));
}

bool anyNaN(const double* v, int n) {
  return std::any_of(v, v + n, [](double x) { return std::isnan(x); });
}

// The bins of the first pass that hold -0 and +0 (with the subnormals
// nearest to them).
const size_t kNegativeZeroBin = 0x7fff, kPositiveZeroBin = 0x8000;

}  // namespace

double vecMedianOrNaNLong(const double* v, int n) {
  if (n <= static_cast<int>(kSelectBelow)) return vecMedianOrNaN(v, n);
  const size_t size = static_cast<size_t>(n);
  const size_t lowRank = (size - 1) / 2;
  const size_t highRank = size % 2 == 0 ? lowRank + 1 : lowRank;
  // The ranks sought lie among the `inside` values whose keys are in
  // [lo, hi]; `below` values have smaller keys.
  uint64_t lo = 0, hi = ~0ULL;
  size_t below = 0, inside = size;
  std::vector<uint32_t> count(size_t{1} << kBinBits);
  bool firstPass = true;
  while (inside > kSelectBelow && lo != hi) {
    const uint64_t width = hi - lo;
    int shift = 0;
    while ((width >> shift) >> kBinBits != 0) shift++;
    std::fill(count.begin(), count.end(), 0);
    for (size_t i = 0; i < size; i++) {
      const uint64_t offset = rankKey(v[i]) - lo;
      if (offset <= width) count[offset >> shift]++;
    }
    if (firstPass) {
      // NaN keys fill the outer 16 bins at each end; the innermost of
      // them also hold the infinities.
      const size_t top = count.size() - 1;
      for (size_t b = 0; b < 15; b++)
        if (count[b] != 0 || count[top - b] != 0) return std::numeric_limits<double>::quiet_NaN();
      if ((count[15] != 0 || count[top - 15] != 0) && anyNaN(v, n))
        return std::numeric_limits<double>::quiet_NaN();
    }
    size_t first = 0, seen = below;
    while (seen + count[first] <= lowRank) seen += count[first++];
    size_t last = first, seenLast = seen;
    while (seenLast + count[last] <= highRank) seenLast += count[last++];
    if (firstPass) {
      // A zero in the middle, and zeros of both signs: which one comes out
      // depends on how the selection moves them, so select as always.
      if (first <= kPositiveZeroBin && last >= kNegativeZeroBin && count[kNegativeZeroBin] != 0 &&
          count[kPositiveZeroBin] != 0)
        return selectedAsAlways(v, n);
      firstPass = false;
    }
    // (last << shift) + binWidth - 1 sets the low bits of a number not
    // above width: no overflow.
    const uint64_t binWidth = uint64_t{1} << shift;
    below = seen;
    inside = seenLast + count[last] - seen;
    hi = lo + std::min(width, (last << shift) + (binWidth - 1));
    lo += first << shift;
  }
  double lower, upper;
  if (lo == hi) {
    lower = upper = keyValue(lo);
  } else {
    std::vector<double> middle;
    middle.reserve(inside);
    const uint64_t width = hi - lo;
    for (size_t i = 0; i < size; i++)
      if (rankKey(v[i]) - lo <= width) middle.push_back(v[i]);
    const utility_detail::MedianLess<double> less;
    const auto at = middle.begin() + static_cast<std::ptrdiff_t>(lowRank - below);
    std::nth_element(middle.begin(), at, middle.end(), less);
    lower = *at;
    upper = highRank == lowRank ? lower : *std::min_element(at + 1, middle.end(), less);
  }
  return highRank == lowRank ? lower : utility_detail::middleOfTwo(lower, upper);
}
