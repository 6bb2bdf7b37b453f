// Gateway side of the pitch-vector matching modules: the pitch vectors,
// ratios, distance type and bound they read, and the distances they return.
#ifndef VOXKIT_STRETCHMATCH_H
#define VOXKIT_STRETCHMATCH_H

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "gateKit.h"
#include "utility.h"

namespace stretch {

// A distance not computed.
const double farAway = 2147483647.0;
// Most ratios of one call: the distance buffers stay within a few dozen
// megabytes.
const int maxResolution = 1 << 20;

// Every element of a real full double array in column order, at least
// minCount of them, at most what an int counts; NaN refused.
struct Pitch {
  const double* data;
  int len;
};

inline Pitch pitch(const mxArray* a, const char* what, size_t minCount) {
  size_t n = 0;
  const double* v = gate::array(a, what, n, minCount);
  if (n > static_cast<size_t>(INT_MAX)) gate::fail(std::string(what) + " has too many elements.");
  gate::noNaN(v, n, what);
  return Pitch{v, static_cast<int>(n)};
}

// A stretch ratio: finite and above 0; absent or [] gives the default.
inline double ratio(const gate::Args& args, int slot, const char* what, double byDefault) {
  if (!args.given(slot)) return byDefault;
  const double r = gate::scalar(args.in(slot), what);
  if (!(r > 0) || !std::isfinite(r)) gate::fail(std::string(what) + " must be a finite number above 0.");
  return r;
}

// distType: 1 (median shift, absolute differences) or 2 (mean shift,
// squared differences), truncated; absent or [] gives 1.
inline int distType(const gate::Args& args, int slot) {
  if (!args.given(slot)) return 1;
  const double v = gate::scalar(args.in(slot), "distType");
  if (std::trunc(v) != 1 && std::trunc(v) != 2) gate::fail("Unknown distance type: distType must be 1 or 2.");
  return static_cast<int>(v);
}

// The early-abandon bound per value; absent or [] gives farAway.
inline double distBound(const gate::Args& args, int slot) {
  return args.given(slot) ? gate::scalar(args.in(slot), "distBound") : farAway;
}

// The 1 x n row of every distance, for the routine to fill: the output
// itself when the caller takes it, otherwise work.
inline double* distanceRow(const gate::Args& args, int allSlot, int n, std::vector<double>& work) {
  if (double* out = gate::outLongMatrix(args, allSlot, 1, static_cast<size_t>(n))) return out;
  work.assign(static_cast<size_t>(n), 0.0);
  return work.data();
}

}  // namespace stretch

#endif
