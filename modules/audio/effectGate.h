// Gateway side of the effect modules, y = name(x, prm): the call form, the
// signal, the fields of prm, and the output.
#ifndef VOXKIT_EFFECTGATE_H
#define VOXKIT_EFFECTGATE_H

#include <climits>
#include <cstdint>

#include "audioEffect.h"
#include "gateKit.h"

namespace effect {

enum { IN_X, IN_PRM, IN_COUNT };
enum { OUT_Y };

// Longest delay line: a call's rings stay within a few gigabytes.
const long long maxDelay = 1LL << 27;

// Every element of x in column order, taken as one signal.
struct Signal {
  const double* x;
  int n;
};

// Checks the call form and reads x; returns prm, a non-empty structure.
inline const mxArray* callForm(const gate::Args& args, Signal& s) {
  if (args.nrhs != IN_COUNT) gate::failUsage("Format error!\nUsage: y = %s(x, prm)\n");
  size_t n = 0;
  s.x = gate::array(args.in(IN_X), "x", n, 0);
  gate::checkedProduct(n, 1, "x");
  s.n = static_cast<int>(n);
  return gate::structure(args.in(IN_PRM), "prm");
}

// The field's first element as a double.
inline double value(const mxArray* prm, const char* name) {
  return mxGetPr(gate::numericField(prm, name))[0];
}

// A delay-line length: the field's first element truncated, 1 .. maxDelay.
inline int delayLength(const mxArray* prm) {
  return static_cast<int>(gate::wholeScalar(gate::numericField(prm, "delay"), "prm.delay", 1, maxDelay));
}

// The output, with the shape of x.
inline double* output(const gate::Args& args) {
  return gate::outLongSized(args, OUT_Y, args.in(IN_X));
}

}  // namespace effect

#endif
