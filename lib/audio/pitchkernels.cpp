// SIMD kernels of the pitch tracker, compiled once per SIMD target.
//
// Lag sums: the samples are whole numbers held in doubles and every partial
// sum stays below 2^53, so each sum is exact whatever the order of its terms
// and equals the 64-bit integer sum of the plain loop.
//
// Best predecessors: a score is (float)x with x = e - t in double, e a total
// and t the float term of the jump. Rounding is monotonic, so the largest
// score is the rounding of the largest x, and e_max - t_min over a block of
// candidates, rounded, bounds every score of the block. A group of
// candidates starts from the scores of a nearby guess; only the blocks whose
// bound reaches the lowest of them are searched. Among equal float scores the
// first index wins, as in the plain loop.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "pitchkernels.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep
#include <hwy/highway.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "pitchkernels.h"

HWY_BEFORE_NAMESPACE();
namespace pitchkernels {
namespace HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

// ---------------------------------------------------------------------------
// Lag sums
// ---------------------------------------------------------------------------

template <bool kAbs>
HWY_INLINE double pairTerm(double a, double b) {
  return kAbs ? std::fabs(a - b) : a * b;
}

template <bool kAbs, class D, class V>
HWY_INLINE V addTerm(D, V acc, V a, V b) {
  if (kAbs) return hn::Add(acc, hn::Abs(hn::Sub(a, b)));
  return hn::MulAdd(a, b, acc);  // exact: whole numbers below 2^53
}

template <bool kAbs>
void lagSums(const double* x, int n, int lags, double* out) {
  const hn::ScalableTag<double> d;
  const int N = static_cast<int>(hn::Lanes(d));
  const int top = std::min(lags, n);
  int i = 0;
  // Eight lags at a time share the loads of x[j].
  for (; i + 8 <= top; i += 8) {
    const int common = n - i - 7;  // pairs that all eight lags have
    auto a0 = hn::Zero(d), a1 = hn::Zero(d), a2 = hn::Zero(d), a3 = hn::Zero(d);
    auto a4 = hn::Zero(d), a5 = hn::Zero(d), a6 = hn::Zero(d), a7 = hn::Zero(d);
    const double* y = x + i;
    int j = 0;
    for (; j + N <= common; j += N) {
      const auto v = hn::LoadU(d, x + j);
      a0 = addTerm<kAbs>(d, a0, v, hn::LoadU(d, y + j));
      a1 = addTerm<kAbs>(d, a1, v, hn::LoadU(d, y + j + 1));
      a2 = addTerm<kAbs>(d, a2, v, hn::LoadU(d, y + j + 2));
      a3 = addTerm<kAbs>(d, a3, v, hn::LoadU(d, y + j + 3));
      a4 = addTerm<kAbs>(d, a4, v, hn::LoadU(d, y + j + 4));
      a5 = addTerm<kAbs>(d, a5, v, hn::LoadU(d, y + j + 5));
      a6 = addTerm<kAbs>(d, a6, v, hn::LoadU(d, y + j + 6));
      a7 = addTerm<kAbs>(d, a7, v, hn::LoadU(d, y + j + 7));
    }
    double s[8] = {
        hn::GetLane(hn::SumOfLanes(d, a0)), hn::GetLane(hn::SumOfLanes(d, a1)),
        hn::GetLane(hn::SumOfLanes(d, a2)), hn::GetLane(hn::SumOfLanes(d, a3)),
        hn::GetLane(hn::SumOfLanes(d, a4)), hn::GetLane(hn::SumOfLanes(d, a5)),
        hn::GetLane(hn::SumOfLanes(d, a6)), hn::GetLane(hn::SumOfLanes(d, a7))};
    for (int k = 0; k < 8; k++) {
      for (int jj = j; jj < n - i - k; jj++) s[k] += pairTerm<kAbs>(x[jj], y[jj + k]);
      out[i + k] = s[k] + 0.0;  // never -0
    }
  }
  for (; i < top; i++) {
    const int pairs = n - i;
    auto a = hn::Zero(d);
    int j = 0;
    for (; j + N <= pairs; j += N) a = addTerm<kAbs>(d, a, hn::LoadU(d, x + j), hn::LoadU(d, x + i + j));
    double s = hn::GetLane(hn::SumOfLanes(d, a));
    for (; j < pairs; j++) s += pairTerm<kAbs>(x[j], x[i + j]);
    out[i] = s + 0.0;
  }
  for (; i < lags; i++) out[i] = 0.0;
}

void LagProducts(const double* x, int n, int lags, double* out) { lagSums<false>(x, n, lags, out); }
void LagAbsDiffs(const double* x, int n, int lags, double* out) { lagSums<true>(x, n, lags, out); }

double LagProduct(const double* x, int n, int lag) {
  const hn::ScalableTag<double> d;
  const int N = static_cast<int>(hn::Lanes(d));
  const int pairs = n - lag;
  auto a0 = hn::Zero(d), a1 = hn::Zero(d);
  int j = 0;
  for (; j + 2 * N <= pairs; j += 2 * N) {
    a0 = hn::MulAdd(hn::LoadU(d, x + j), hn::LoadU(d, x + lag + j), a0);
    a1 = hn::MulAdd(hn::LoadU(d, x + j + N), hn::LoadU(d, x + lag + j + N), a1);
  }
  double s = hn::GetLane(hn::SumOfLanes(d, hn::Add(a0, a1)));
  for (; j < pairs; j++) s += x[j] * x[lag + j];
  return s + 0.0;
}

double FrameSamples(const int* x, int n, bool removeMean, double* out, double* energy) {
  const hn::ScalableTag<double> d;
  const hn::Rebind<int32_t, decltype(d)> di;
  const int N = static_cast<int>(hn::Lanes(d));
  // the sum of ints is exact in double while n < 2^22
  double mean = 0;
  if (removeMean && n > 0) {
    long long sum = 0;
    int j = 0;
    if (n < (1 << 22)) {
      auto a = hn::Zero(d);
      for (; j + N <= n; j += N) a = hn::Add(a, hn::PromoteTo(d, hn::LoadU(di, x + j)));
      sum = (long long)hn::GetLane(hn::SumOfLanes(d, a));
    }
    for (; j < n; j++) sum += x[j];
    mean = (double)(sum / n);
  }
  const auto vmean = hn::Set(d, mean);
  auto peak = hn::Zero(d), squares = hn::Zero(d);
  int j = 0;
  for (; j + N <= n; j += N) {
    const auto v = hn::Sub(hn::PromoteTo(d, hn::LoadU(di, x + j)), vmean);
    hn::StoreU(v, d, out + j);
    peak = hn::Max(peak, hn::Abs(v));
    squares = hn::MulAdd(v, v, squares);
  }
  double top = hn::GetLane(hn::MaxOfLanes(d, peak)), sum = hn::GetLane(hn::SumOfLanes(d, squares));
  for (; j < n; j++) {
    out[j] = (double)x[j] - mean;
    top = std::max(top, std::fabs(out[j]));
    sum += out[j] * out[j];
  }
  *energy = sum;
  return top;
}

void ScaledCopy(const double* x, int n, double factor, double divisor, double* out) {
  const hn::ScalableTag<double> d;
  const int N = static_cast<int>(hn::Lanes(d));
  const auto f = hn::Set(d, factor), q = hn::Set(d, divisor);
  int j = 0;
  for (; j + N <= n; j += N) hn::StoreU(hn::Div(hn::Mul(f, hn::LoadU(d, x + j)), q), d, out + j);
  for (; j < n; j++) out[j] = factor * x[j] / divisor;
}

// ---------------------------------------------------------------------------
// Lag products by FFT, one frame per lane
// ---------------------------------------------------------------------------

// The butterfly of a radix-2 decimation-in-time transform: a + w*b and
// a - w*b, the complex product in four multiplications and two additions.
template <class D, class V = hn::Vec<D>>
HWY_INLINE void butterfly(D d, V& ar, V& ai, V& br, V& bi, double wr, double wi) {
  const V vwr = hn::Set(d, wr), vwi = hn::Set(d, wi);
  const V tr = hn::Sub(hn::Mul(vwr, br), hn::Mul(vwi, bi));
  const V ti = hn::Add(hn::Mul(vwr, bi), hn::Mul(vwi, br));
  br = hn::Sub(ar, tr);
  bi = hn::Sub(ai, ti);
  ar = hn::Add(ar, tr);
  ai = hn::Add(ai, ti);
}

// The stages of span 2 and up of a radix-2 decimation-in-time transform of
// size values (re, im), each a vector of frames at stride N, after the first
// stage (span 1). Two stages at a time share the loads.
template <class D>
void laterStages(D d, double* re, double* im, const FftArgs& a) {
  using V = hn::Vec<D>;
  const size_t N = hn::Lanes(d);
  const int size = a.size;
  int half = 2;
  if (a.stages % 2 == 0) {  // one stage of span 2 alone
    for (int k = 0; k < size; k += 4)
      for (int j = 0; j < 2; j++) {
        double* r0 = re + (size_t)(k + j) * N;
        double* i0 = im + (size_t)(k + j) * N;
        V ar = hn::Load(d, r0), ai = hn::Load(d, i0);
        V br = hn::Load(d, r0 + 2 * N), bi = hn::Load(d, i0 + 2 * N);
        butterfly(d, ar, ai, br, bi, a.cosines[j * (size / 4)], a.sines[j * (size / 4)]);
        hn::Store(ar, d, r0);
        hn::Store(ai, d, i0);
        hn::Store(br, d, r0 + 2 * N);
        hn::Store(bi, d, i0 + 2 * N);
      }
    half = 4;
  }
  for (; half < size; half *= 4) {  // stages of span half and 2*half
    const int step1 = size / (2 * half), step2 = size / (4 * half);
    const size_t h = (size_t)half * N;
    for (int k = 0; k < size; k += 4 * half)
      for (int j = 0; j < half; j++) {
        double* r0 = re + (size_t)(k + j) * N;
        double* i0 = im + (size_t)(k + j) * N;
        V ar = hn::Load(d, r0), ai = hn::Load(d, i0);
        V br = hn::Load(d, r0 + h), bi = hn::Load(d, i0 + h);
        V cr = hn::Load(d, r0 + 2 * h), ci = hn::Load(d, i0 + 2 * h);
        V er = hn::Load(d, r0 + 3 * h), ei = hn::Load(d, i0 + 3 * h);
        butterfly(d, ar, ai, br, bi, a.cosines[j * step1], a.sines[j * step1]);
        butterfly(d, cr, ci, er, ei, a.cosines[j * step1], a.sines[j * step1]);
        butterfly(d, ar, ai, cr, ci, a.cosines[j * step2], a.sines[j * step2]);
        butterfly(d, br, bi, er, ei, a.cosines[(j + half) * step2], a.sines[(j + half) * step2]);
        hn::Store(ar, d, r0);
        hn::Store(ai, d, i0);
        hn::Store(br, d, r0 + h);
        hn::Store(bi, d, i0 + h);
        hn::Store(cr, d, r0 + 2 * h);
        hn::Store(ci, d, i0 + 2 * h);
        hn::Store(er, d, r0 + 3 * h);
        hn::Store(ei, d, i0 + 3 * h);
      }
  }
}

// Each transform has real input; its first stage (span 1, twiddle 1) is
// done as the input is laid out: positions k and k+1 of the bit-reversed
// order hold input a = reverse[k] and a + size/2, and the butterfly gives
// their sum and difference with no imaginary part.
void FftLagProducts(const FftArgs& a) {
  const hn::CappedTag<double, FrameFft::kBatch> d;
  using V = hn::Vec<decltype(d)>;
  const int N = static_cast<int>(hn::Lanes(d));
  const size_t room = (size_t)a.size * N;
  double* re = a.work;
  double* im = re + room;
  double* re2 = im + room;
  double* im2 = re2 + room;
  const int halfSize = a.size / 2;
  for (int f0 = 0; f0 < a.count; f0 += N) {
    const int lanes = std::min(N, a.count - f0);
    // 1. the frames, zero-padded, one lane each, through the first stage
    const size_t stride = FrameFft::kBatch;  // whatever N is, rows n and up stay 0
    for (int j = 0; j < a.n; j++)
      for (int l = 0; l < N; l++) a.lanes[(size_t)j * stride + l] = a.frames[f0 + std::min(l, lanes - 1)][j];
    for (int k = 0; k < a.size; k += 2) {
      const size_t i = (size_t)a.reverse[k] * stride, j = i + (size_t)halfSize * stride;
      const V xi = hn::Load(d, a.lanes + i), xj = hn::Load(d, a.lanes + j);
      hn::Store(hn::Add(xi, xj), d, re + (size_t)k * N);
      hn::Store(hn::Sub(xi, xj), d, re + (size_t)(k + 1) * N);
      hn::Store(hn::Zero(d), d, im + (size_t)k * N);
      hn::Store(hn::Zero(d), d, im + (size_t)(k + 1) * N);
    }
    laterStages(d, re, im, a);
    // 2. the power spectrum through the first stage of the second transform
    V squares = hn::Zero(d);
    for (int k = 0; k < a.size; k += 2) {
      const size_t i = (size_t)a.reverse[k] * N, j = i + (size_t)halfSize * N;
      const V ri = hn::Load(d, re + i), ii = hn::Load(d, im + i);
      const V rj = hn::Load(d, re + j), ij = hn::Load(d, im + j);
      const V pi = hn::Add(hn::Mul(ri, ri), hn::Mul(ii, ii));
      const V pj = hn::Add(hn::Mul(rj, rj), hn::Mul(ij, ij));
      squares = hn::Add(squares, hn::Add(hn::Mul(pi, pi), hn::Mul(pj, pj)));
      hn::Store(hn::Add(pi, pj), d, re2 + (size_t)k * N);
      hn::Store(hn::Sub(pi, pj), d, re2 + (size_t)(k + 1) * N);
      hn::Store(hn::Zero(d), d, im2 + (size_t)k * N);
      hn::Store(hn::Zero(d), d, im2 + (size_t)(k + 1) * N);
    }
    laterStages(d, re2, im2, a);
    // 3. the sums: the real part over size (a power of two: exact), rounded
    double lane[FrameFft::kBatch];
    hn::Store(squares, d, lane);
    for (int l = 0; l < lanes; l++) a.sumSquares[f0 + l] = lane[l];
    const V scale = hn::Set(d, 1.0 / a.size), zero = hn::Zero(d);
    for (int k = 0; k < a.lags; k++) {
      hn::Store(hn::Add(hn::Round(hn::Mul(hn::Load(d, re2 + (size_t)k * N), scale)), zero), d, lane);
      for (int l = 0; l < lanes; l++) a.out[f0 + l][k] = lane[l];
    }
  }
}

// ---------------------------------------------------------------------------
// Best predecessors
// ---------------------------------------------------------------------------

// A double rounded to float, held in a double.
template <class D, class V>
HWY_INLINE V toFloat(D d, V v) {
  const hn::Rebind<float, D> df;
  return hn::PromoteTo(d, hn::DemoteTo(df, v));
}

// (float)((float)k * weight) for the jump dist, k = dist or dist^2; both
// products are exact in double, so one rounding to float gives the float
// product.
template <bool kSquared, class D, class V>
HWY_INLINE V jumpTerm(D d, V dist, V weight) {
  const V k = kSquared ? hn::Mul(dist, dist) : dist;
  return toFloat(d, hn::Mul(toFloat(d, k), weight));
}

template <bool kSquared>
HWY_INLINE double jumpTerm(double dist, double weight) {
  const double k = kSquared ? dist * dist : dist;
  return (double)(float)((double)(float)k * weight);
}

// Appends to marked the blocks b < nb whose largest total top[b] less the
// smallest term of a jump between positions low[b] .. high[b] and lo .. hi
// reaches least once rounded to float.
template <bool kSquared, class D>
void markReaching(D d, int nb, const double* low, const double* high, const double* top, double weight,
                  double lo, double hi, double least, std::vector<int>& marked) {
  using V = hn::Vec<D>;
  const int N = static_cast<int>(hn::Lanes(d));
  const V vlo = hn::Set(d, lo), vhi = hn::Set(d, hi), w = hn::Set(d, weight);
  const V vleast = hn::Set(d, least), zero = hn::Zero(d);
  uint8_t bits[8];
  for (int b = 0; b < nb; b += N) {
    const V lowB = hn::LoadU(d, low + b), highB = hn::LoadU(d, high + b);
    const V nearest = hn::Max(hn::Max(hn::Sub(lowB, vhi), hn::Sub(vlo, highB)), zero);
    V t = jumpTerm<kSquared>(d, nearest, w);
    if (weight < 0) {  // the term falls with the jump: the farthest is cheapest
      const V farthest = hn::Max(hn::Sub(highB, vlo), hn::Sub(vhi, lowB));
      t = hn::Min(t, jumpTerm<kSquared>(d, farthest, w));
    }
    const auto reach = hn::Ge(toFloat(d, hn::Sub(hn::LoadU(d, top + b), t)), vleast);
    if (hn::AllFalse(d, reach)) continue;
    hn::StoreMaskBits(d, reach, bits);
    for (int k = 0; k < N && b + k < nb; k++)
      if (bits[k / 8] >> (k % 8) & 1) marked.push_back(b + k);
  }
}

template <bool kSquared>
class Search {
 public:
  using D = hn::ScalableTag<double>;
  using V = hn::Vec<D>;
  static constexpr int kGroup = 8;  // candidates that share the block bounds

  explicit Search(const StepArgs& a) : a_(a) {
    N_ = static_cast<int>(hn::Lanes(d_));
    B_ = std::max(16, N_);
    nb_ = (a.np + B_ - 1) / B_;
    const int nbPad = (nb_ + N_ - 1) / N_ * N_;
    low_ = a.work;
    high_ = low_ + nbPad;
    top_ = high_ + nbPad;
    values_ = top_ + nbPad;
    const double inf = std::numeric_limits<double>::infinity();
    for (int b = 0; b < nbPad; b++) {
      double lo = 0, hi = 0, t = -inf;
      if (b < nb_) {
        lo = hi = a.q[b * B_];
        for (int p = b * B_; p < std::min(a.np, b * B_ + B_); p++) {
          lo = std::min(lo, a.q[p]);
          hi = std::max(hi, a.q[p]);
          t = std::max(t, a.e[p]);
        }
      }
      low_[b] = lo;
      high_[b] = hi;
      top_[b] = t;
    }
    marked_.reserve(nb_);
  }

  void run() {
    const StepArgs& a = a_;
    int last = 0;  // the first guess: the largest total
    for (int p = 1; p < a.np; p++)
      if (a.e[p] > a.e[last]) last = p;
    for (int g = 0; g < a.nc; g += kGroup) {
      const int size = std::min(kGroup, a.nc - g);
      // 1. the score of the guess, lowest over the group
      double least = std::numeric_limits<double>::infinity();
      double lo = a.posD[g], hi = lo;
      for (int c = g; c < g + size; c++) {
        least = std::min(least, scoreOf(last, c));
        lo = std::min(lo, a.posD[c]);
        hi = std::max(hi, a.posD[c]);
      }
      // 2. blocks that may reach that score for some candidate of the group
      markBlocks(lo, hi, least);
      // 3. each candidate: the largest value over the marked blocks, then the
      //    first candidate whose value rounds to the same float as it
      for (int c = g; c < g + size; c++) {
        const V vq = hn::Set(d_, a.posD[c]);
        V highest = hn::Set(d_, -std::numeric_limits<double>::infinity());
        double* x = values_;
        for (int k : marked_)
          for (int p = k * B_; p < k * B_ + B_; p += N_, x += N_) {
            const V v = valuesAt(p, c, vq);
            hn::StoreU(v, d_, x);
            highest = hn::Max(highest, v);
          }
        const V best = toFloat(d_, hn::MaxOfLanes(d_, highest));
        int at = 0;
        intptr_t lane;
        while ((lane = hn::FindFirstTrue(d_, hn::Eq(toFloat(d_, hn::LoadU(d_, values_ + at)), best))) < 0) at += N_;
        a.index[c] = last = marked_[at / B_] * B_ + at % B_ + static_cast<int>(lane);
        a.best[c] = hn::GetLane(best);
      }
    }
  }

 private:
  // The exact float score of candidate p for candidate c.
  double scoreOf(int p, int c) const {
    const double t = a_.consecutive ? a_.mirror[a_.center + (int)(a_.q[p] - a_.posD[c])]
                                    : jumpTerm<kSquared>(std::fabs(a_.q[p] - a_.posD[c]), a_.weight);
    return (double)(float)(a_.e[p] - t);
  }

  void markBlocks(double lo, double hi, double least) {
    marked_.clear();
    if (nb_ <= 2) {
      for (int k = 0; k < nb_; k++) marked_.push_back(k);
      return;
    }
    markReaching<kSquared>(d_, nb_, low_, high_, top_, a_.weight, lo, hi, least, marked_);
  }

  // The values x of the candidates p .. p+N-1 for candidate c.
  HWY_INLINE V valuesAt(int p, int c, V vq) const {
    V t;
    if (a_.consecutive) {
      t = hn::LoadU(d_, a_.mirror + a_.center + (int)a_.q[0] - a_.pos[c] + p);
    } else {
      t = jumpTerm<kSquared>(d_, hn::Abs(hn::Sub(hn::LoadU(d_, a_.q + p), vq)), hn::Set(d_, a_.weight));
    }
    return hn::Sub(hn::LoadU(d_, a_.e + p), t);
  }

  D d_;
  const StepArgs& a_;
  int N_, B_, nb_;
  double *low_, *high_, *top_, *values_;
  std::vector<int> marked_;
};

// Consecutive positions in both frames: q[p] = q0 + p, and a group of N
// candidates at c0 + l ride in the lanes l. Terms are even in the jump, so
// the term of lane l, mirror[center + c0 + l - q0 - p], is one load per
// candidate p of the previous frame.
template <bool kSquared>
class LaneSearch {
 public:
  using D = hn::ScalableTag<double>;
  using V = hn::Vec<D>;
  static constexpr int kBlock = 8;  // candidates per bound

  explicit LaneSearch(const StepArgs& a) : a_(a) {
    N_ = static_cast<int>(hn::Lanes(d_));
    q0_ = (int)a.q[0];
    nb_ = (a.np + kBlock - 1) / kBlock;
    const int nbPad = (nb_ + N_ - 1) / N_ * N_;
    top_ = a.work;
    low_ = top_ + nbPad;
    high_ = low_ + nbPad;
    lanes_ = high_ + nbPad;
    first_ = 0;
    for (int b = 0; b < nbPad; b++) {
      double t = -std::numeric_limits<double>::infinity();
      for (int p = b * kBlock; p < std::min(a.np, b * kBlock + kBlock); p++) t = std::max(t, a.e[p]);
      top_[b] = t;
      low_[b] = q0_ + b * kBlock;
      high_[b] = q0_ + std::min(a.np, b * kBlock + kBlock) - 1;
      if (t > top_[first_]) first_ = b;
    }
  }

  void run() {
    const StepArgs& a = a_;
    int last = first_ * kBlock;  // the first guess: the largest total
    for (int p = last; p < std::min(a.np, last + kBlock); p++)
      if (a.e[p] > a.e[last]) last = p;
    for (int g = 0; g < a.nc; g += N_) {
      const int size = std::min(N_, a.nc - g);
      const int c0 = a.pos[g];
      const double* terms = a.mirror + a.center + c0 - q0_;  // terms[l - p] for lane l
      // 1. the score of the guess, lowest over the group
      const V guess = hn::IfThenElse(hn::FirstN(d_, size), toFloat(d_, valuesAt(last, terms)),
                                     hn::Set(d_, std::numeric_limits<double>::infinity()));
      // 2. over the blocks that may reach that score, the first candidate
      //    of each lane with the largest float score: two running bests, of
      //    the even and the odd candidates, each replaced only by a larger
      //    score, then the lower index of the two where both are largest
      markBlocks(c0, c0 + size - 1.0, hn::GetLane(hn::MinOfLanes(d_, guess)));
      const V none = hn::Set(d_, -std::numeric_limits<double>::infinity());
      V best0 = none, best1 = none, index0 = hn::Zero(d_), index1 = hn::Zero(d_);
      for (int k : marked_) {
        const int end = std::min(a.np, k * kBlock + kBlock);
        int p = k * kBlock;
        for (; p + 1 < end; p += 2) {
          const V s0 = toFloat(d_, valuesAt(p, terms)), s1 = toFloat(d_, valuesAt(p + 1, terms));
          index0 = hn::IfThenElse(hn::Gt(s0, best0), hn::Set(d_, (double)p), index0);
          index1 = hn::IfThenElse(hn::Gt(s1, best1), hn::Set(d_, (double)(p + 1)), index1);
          best0 = hn::Max(best0, s0);
          best1 = hn::Max(best1, s1);
        }
        if (p < end) {
          const V s0 = toFloat(d_, valuesAt(p, terms));
          index0 = hn::IfThenElse(hn::Gt(s0, best0), hn::Set(d_, (double)p), index0);
          best0 = hn::Max(best0, s0);
        }
      }
      const V best = hn::Max(best0, best1), beyond = hn::Set(d_, (double)a.np);
      const V index = hn::Min(hn::IfThenElse(hn::Eq(best0, best), index0, beyond),
                              hn::IfThenElse(hn::Eq(best1, best), index1, beyond));
      hn::StoreU(index, d_, lanes_);
      for (int l = 0; l < size; l++) a.index[g + l] = (int)lanes_[l];
      hn::StoreU(best, d_, lanes_);
      for (int l = 0; l < size; l++) a.best[g + l] = lanes_[l];
      last = a.index[g + size - 1];
    }
  }

 private:
  HWY_INLINE V valuesAt(int p, const double* terms) const {
    return hn::Sub(hn::Set(d_, a_.e[p]), hn::LoadU(d_, terms - p));
  }

  // Blocks whose largest total less the smallest term over the lanes'
  // positions lo .. hi reaches the score least once rounded.
  void markBlocks(double lo, double hi, double least) {
    marked_.clear();
    markReaching<kSquared>(d_, nb_, low_, high_, top_, a_.weight, lo, hi, least, marked_);
  }

  D d_;
  const StepArgs& a_;
  int N_, q0_, nb_, first_;
  double *top_, *low_, *high_, *lanes_;
  std::vector<int> marked_;
};

void BestPredecessors(const StepArgs& args) {
  if (args.consecutive && args.consecutiveNow) {
    if (args.squared) LaneSearch<true>(args).run();
    else LaneSearch<false>(args).run();
  } else if (args.squared) Search<true>(args).run();
  else Search<false>(args).run();
}

}  // namespace HWY_NAMESPACE
}  // namespace pitchkernels
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace pitchkernels {
HWY_EXPORT(LagProducts);
HWY_EXPORT(LagAbsDiffs);
HWY_EXPORT(LagProduct);
HWY_EXPORT(FrameSamples);
HWY_EXPORT(ScaledCopy);
HWY_EXPORT(BestPredecessors);
HWY_EXPORT(FftLagProducts);

namespace {
// Room past the last candidate for the widest vector of any target.
constexpr int kPad = 64;
const double kTwo53 = 9007199254740992.0;
}  // namespace

bool exactSums(int n, double bound) {
  return n >= 0 && bound >= 0 && bound * (double)n < kTwo53 / 2;  // a margin for the rounding of the check
}

void lagProducts(const double* x, int n, int lags, double* out) {
  HWY_DYNAMIC_DISPATCH(LagProducts)(x, n, lags, out);
}

void lagAbsDiffs(const double* x, int n, int lags, double* out) {
  HWY_DYNAMIC_DISPATCH(LagAbsDiffs)(x, n, lags, out);
}

double lagProduct(const double* x, int n, int lag) { return HWY_DYNAMIC_DISPATCH(LagProduct)(x, n, lag); }

double frameSamples(const int* x, int n, bool removeMean, double* out, double* energy) {
  return HWY_DYNAMIC_DISPATCH(FrameSamples)(x, n, removeMean, out, energy);
}

void scaledCopy(const double* x, int n, double factor, double divisor, double* out) {
  HWY_DYNAMIC_DISPATCH(ScaledCopy)(x, n, factor, divisor, out);
}

FrameFft::FrameFft(int n, int lags) : n_(n), lags_(lags) {
  // size: no circular wrap for lags below lags
  size_ = 2;
  stages_ = 1;
  while (size_ < n + lags - 1) {
    size_ *= 2;
    stages_++;
  }
  cos_.resize(size_ / 2);
  sin_.resize(size_ / 2);
  const double pi = 3.14159265358979323846;
  for (int t = 0; t < size_ / 2; t++) {
    cos_[t] = std::cos(2 * pi * t / size_);
    sin_[t] = -std::sin(2 * pi * t / size_);
  }
  reverse_.resize(size_);
  for (int k = 0; k < size_; k++) {
    int r = 0;
    for (int b = 0; b < stages_; b++) r |= ((k >> b) & 1) << (stages_ - 1 - b);
    reverse_[k] = r;
  }
  // Theorem 24.2: ||computed - exact||_2 <= epsilon ||exact||_2 with
  // epsilon = t*eta/(1 - t*eta), eta = mu + gamma4*(sqrt(2) + mu), t the
  // number of stages and mu the error of a computed twiddle factor (the
  // angle's rounding and that of cos and sin: below 20 units; 32 taken).
  const double u = 0x1p-53;
  const double mu = 32 * u;
  const double gamma4 = 4 * u / (1 - 4 * u);
  const double eta = mu + gamma4 * (1.4142135623730951 + mu);
  epsilon_ = stages_ * eta / (1 - stages_ * eta);
  work_.resize(4 * (size_t)size_ * kBatch + 64);
  lanes_.assign((size_t)size_ * kBatch + 64, 0.0);  // rows n and up stay 0
}

void FrameFft::lagProducts(const double* const* frames, const double* energy, int count, double* const* out,
                           bool* done) {
  double sumSquares[kBatch];
  // aligned for the widest vector
  double* work = work_.data();
  while (reinterpret_cast<uintptr_t>(work) % 64 != 0) work++;
  double* lanes = lanes_.data();
  while (reinterpret_cast<uintptr_t>(lanes) % 64 != 0) lanes++;
  const FftArgs args = {n_, lags_, size_, stages_, cos_.data(), sin_.data(), reverse_.data(), frames, count,
                        work, lanes, out, sumSquares};
  HWY_DYNAMIC_DISPATCH(FftLagProducts)(args);
  // With x the frame, P its power spectrum and P' the computed one:
  //   ||P' - P||_1 <= size ||x||^2 d1, d1 = epsilon (2 + epsilon) + gamma2 (1 + epsilon)^2
  //   |r' - r| <= (epsilon ||P'||_2 + ||P' - P||_1) / size for every lag.
  const double u = 0x1p-53;
  const double gamma2 = 2 * u / (1 - 2 * u);
  const double d1 = epsilon_ * (2 + epsilon_) + gamma2 * (1 + epsilon_) * (1 + epsilon_);
  for (int f = 0; f < count; f++) {
    const double norm2 = std::sqrt(sumSquares[f]) * (1 + 1e-9);  // margin for the rounding of the norm
    const double bound = (epsilon_ * std::sqrt((double)size_) * norm2 + size_ * energy[f] * d1) / size_ * (1 + 1e-9);
    done[f] = std::isfinite(bound) && bound < 0.25;
  }
}

PathStep::PathStep(bool squared, float weight, bool maximise)
    : squared_(squared), maximise_(maximise), weight_(weight) {}

float PathStep::termOf(long long d) const {
  const long long k = squared_ ? d * d : d;
  return (float)k * weight_;
}

void PathStep::setPrevious(const int* pos, const double* total, int count) {
  prevCount_ = count;
  prevPos_ = pos;
  prevTotal_ = total;
  // The SIMD search needs finite totals and weight (no NaN among the scores).
  finite_ = std::isfinite(weight_);
  largest_ = 0;
  consecutive_ = true;
  prevLow_ = prevHigh_ = count > 0 ? pos[0] : 0;
  const size_t room = (size_t)count + kPad;
  if (q_.size() < room) {
    q_.resize(room);
    e_.resize(room);
  }
  for (int p = 0; p < count; p++) {
    if (!std::isfinite(total[p])) finite_ = false;
    largest_ = std::max(largest_, std::fabs(total[p]));
    if (pos[p] != pos[0] + p) consecutive_ = false;
    prevLow_ = std::min(prevLow_, pos[p]);
    prevHigh_ = std::max(prevHigh_, pos[p]);
    q_[p] = pos[p];
    e_[p] = maximise_ ? total[p] : -total[p];  // (float)(-x) is -(float)x
  }
  for (size_t p = count; p < room; p++) {
    q_[p] = 0;
    e_[p] = -std::numeric_limits<double>::infinity();
  }
}

float PathStep::scoreOf(int p, int position) const {
  const float term = termOf(std::llabs((long long)prevPos_[p] - position));
  return maximise_ ? (float)(prevTotal_[p] - (double)term) : (float)(prevTotal_[p] + (double)term);
}

void PathStep::search(const int* pos, int count, int* index, float* score) {
  const int np = prevCount_;
  if (count <= 0) return;
  bool simd = finite_ && np > 0;
  long long reach = 0;
  bool consecutiveNow = true;
  if (simd) {
    // Every jump, term and score must stay finite and exact in double.
    long long lo = prevLow_, hi = prevHigh_;
    curPos_.resize(count);
    for (int c = 0; c < count; c++) {
      lo = std::min<long long>(lo, pos[c]);
      hi = std::max<long long>(hi, pos[c]);
      if (pos[c] != pos[0] + c) consecutiveNow = false;
      curPos_[c] = pos[c];
    }
    reach = hi - lo;
    simd = reach < (1LL << 26) && largest_ + std::fabs((double)termOf(reach)) < 1e38;
  }
  if (!simd) {
    // The plain loop of the path search.
    for (int c = 0; c < count; c++) {
      float best = 0;
      int bestIndex = 0;
      for (int p = 0; p < np; p++) {
        const float s = scoreOf(p, pos[c]);
        const bool better = maximise_ ? s > best : s < best;
        if (p == 0 || better) {
          best = s;
          bestIndex = p;
        }
      }
      index[c] = bestIndex;
      score[c] = best;
    }
    return;
  }
  // Terms by signed jump, reaching past the padding of the previous frame.
  const bool consecutive = consecutive_ && reach + kPad < (1 << 20);
  if (consecutive && reach + kPad > mirrorReach_) {
    mirrorReach_ = (int)std::max<long long>(2 * (long long)mirrorReach_, reach + kPad);
    mirror_.resize(2 * (size_t)mirrorReach_ + 1);
    for (int j = -mirrorReach_; j <= mirrorReach_; j++) mirror_[mirrorReach_ + j] = termOf(std::llabs((long long)j));
  }
  work_.resize(5 * ((size_t)np + 2 * kPad));
  best_.resize(count);
  const StepArgs args = {q_.data(), e_.data(), np, pos, curPos_.data(), count, consecutive, consecutiveNow,
                         consecutive ? mirror_.data() : nullptr, mirrorReach_, squared_ ? 1 : 0, (double)weight_,
                         work_.data(), index, best_.data()};
  HWY_DYNAMIC_DISPATCH(BestPredecessors)(args);
  // The search's float score is that of the plain formula, up to the sign
  // of a zero (e - t with e = -total where the smallest wins).
  for (int c = 0; c < count; c++) {
    const float s = (float)best_[c];
    score[c] = s != 0 ? (maximise_ ? s : -s) : scoreOf(index[c], pos[c]);
  }
}

}  // namespace pitchkernels
#endif
