// Runs a script in octave-cli and collects the numbers it prints.
#ifndef VOXKIT_OCTAVE_ORACLE_H
#define VOXKIT_OCTAVE_ORACLE_H

#include <cstdio>
#include <string>
#include <vector>

// True when the octave-cli found at configure time can be run.
bool octaveAvailable();
// Runs script (Octave source) and returns every number printed on standard
// output, in order. An Octave error fails the calling test.
std::vector<double> octaveValues(const std::string& script);
// An Octave row-vector literal of the values, printed exactly.
template <class T>
std::string octaveVector(const std::vector<T>& v) {
  std::string s = "[";
  char buf[40];
  for (const T& x : v) {
    std::snprintf(buf, sizeof buf, "%.17g ", (double)x);
    s += buf;
  }
  return s + "]";
}

#endif
