// SIMD kernels of the pitch tracker: the lag sums of one frame and the best
// predecessor of every candidate of a frame. Each kernel gives the bits of
// its plain loop on every SIMD target; the best target the machine runs is
// chosen at the first call. Part of the audio library (used by pitchtrack.cpp).
#ifndef VOXKIT_AUDIO_PITCHKERNELS_H
#define VOXKIT_AUDIO_PITCHKERNELS_H

#include <cstdint>
#include <vector>

namespace pitchkernels {

// Whether every partial sum of n terms of magnitude at most bound is a whole
// number below 2^53, so that sums of whole-number doubles are exact in any order.
bool exactSums(int n, double bound);

// out[i] = sum over j = 0 .. n-i-1 of x[j]*x[j+i] (lagProducts) or of
// |x[j] - x[j+i]| (lagAbsDiffs), for i = 0 .. lags-1; 0 for i >= n. x holds
// whole numbers for which exactSums(n, x[j]*x[j+i] or |x[j] - x[j+i]|) holds.
void lagProducts(const double* x, int n, int lags, double* out);
void lagAbsDiffs(const double* x, int n, int lags, double* out);
// The one lag sum of products at lag (< n) of such an x.
double lagProduct(const double* x, int n, int lag);

// out[j] = x[j] as doubles, less the mean of x when removeMean (the 64-bit
// sum over n, divided as integers, truncating); returns the largest
// magnitude of out, and the sum of the squares of out in *energy (exact when
// exactSums(n, peak^2) holds).
double frameSamples(const int* x, int n, bool removeMean, double* out, double* energy);

// out[j] = factor * x[j] / divisor, j < n, each product and quotient
// rounded as the plain loop rounds them.
void scaledCopy(const double* x, int n, double factor, double divisor, double* out);

// The lag products of up to kBatch frames at once by FFT: each frame is
// transformed, its power spectrum transformed again (radix-2, one frame per
// SIMD lane, the same operations on every target) and each sum rounded to
// the nearest whole number. The rounding gives the exact sum when a bound of
// the FFT's rounding error (Higham, Accuracy and Stability of Numerical
// Algorithms, Theorem 24.2) stays below 1/4; other frames are marked as not
// done.
class FrameFft {
 public:
  static constexpr int kBatch = 8;
  // Frames of n samples, lags 0 .. lags-1 (lags <= n).
  FrameFft(int n, int lags);
  int size() const { return size_; }
  int stages() const { return stages_; }
  // frames[f]: n whole numbers for which exactSums(n, peak^2) holds;
  // energy[f] their sum of squares. For f < count: done[f] says whether
  // out[f][0 .. lags-1] holds the lag products.
  void lagProducts(const double* const* frames, const double* energy, int count, double* const* out, bool* done);

 private:
  int n_, lags_, size_, stages_;
  double epsilon_;  // relative 2-norm error bound of one transform
  std::vector<double> cos_, sin_, work_, lanes_;
  std::vector<int> reverse_;
};

// Best predecessors in the path search. A candidate at position q (its lag,
// or its pitch in tenths of a semitone) comes from the candidate p of the
// previous frame whose score (float)(total[p] - (double)term) is the largest
// (maximise), or (float)(total[p] + (double)term) the smallest, the first
// one among equals, where term = (float)k * weight, k = d or d*d (k a 64-bit
// int) and d = |q[p] - q|.
class PathStep {
 public:
  PathStep(bool squared, float weight, bool maximise);
  // The previous frame: count candidates at positions pos with totals total
  // (both read until the next search returns).
  void setPrevious(const int* pos, const double* total, int count);
  // For each of count candidates at pos: the index of its best predecessor
  // and that predecessor's score.
  void search(const int* pos, int count, int* index, float* score);

 private:
  float termOf(long long d) const;
  float scoreOf(int p, int position) const;  // the plain formula
  bool squared_, maximise_;
  float weight_;
  int prevCount_ = 0;
  bool finite_ = false;  // totals and weight finite: the SIMD search applies
  bool consecutive_ = false;
  double largest_ = 0;   // largest magnitude of a total
  const int* prevPos_ = nullptr;
  const double* prevTotal_ = nullptr;
  int prevLow_ = 0, prevHigh_ = 0;
  // SIMD layout: positions and totals with the sign that makes the best the
  // largest, padded with 0 and -inf; terms by signed jump; scratch
  std::vector<double> q_, e_, mirror_, work_, curPos_, best_;
  int mirrorReach_ = -1;
};

// What the SIMD transform reads (pitchkernels.cpp).
struct FftArgs {
  int n, lags, size, stages;
  const double* cosines;  // cos(2 pi t / size), t < size / 2
  const double* sines;    // -sin(2 pi t / size)
  const int* reverse;     // bit reversal of 0 .. size-1
  const double* const* frames;
  int count;
  double* work;           // room for 4 * size * 8 doubles
  double* lanes;          // size * 8 doubles, 0 from row n on: the frames by lane
  double* const* out;     // rounded sums (still to be checked)
  double* sumSquares;     // per frame: sum of the squared power spectrum
};

// What the SIMD search reads (pitchkernels.cpp).
struct StepArgs {
  const double* q;       // previous positions, padded
  const double* e;       // previous totals, signed, padded with -inf
  int np;
  const int* pos;        // current positions
  const double* posD;    // the same as doubles
  int nc;
  bool consecutive;      // q[p] = q[0] + p
  bool consecutiveNow;   // pos[c] = pos[0] + c
  const double* mirror;  // mirror[center + j] = (double)term of |j|
  int center;
  int squared;
  double weight;
  double* work;          // room for 5 * (np + 128) doubles
  int* index;            // the choice of each candidate
  double* best;          // and its float score, signed as e
};

}  // namespace pitchkernels

#endif
