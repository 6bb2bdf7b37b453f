// Bit-for-bit comparison of results, for the checks of a fast routine
// against the plain one it replaces.
#ifndef VOXKIT_SAMEBITS_H
#define VOXKIT_SAMEBITS_H

#include <cmath>
#include <cstddef>
#include <cstring>
#include <vector>

// The same length and the same bits.
template <class T>
bool sameBits(const std::vector<T>& a, const std::vector<T>& b) {
  return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

// The same bits, or NaN in both (which NaN comes out may depend on the
// order of the operands).
inline bool sameDouble(double a, double b) {
  return (std::isnan(a) && std::isnan(b)) || std::memcmp(&a, &b, sizeof a) == 0;
}

// The first place where a and b differ other than by NaN in both; the
// length when there is none (the lengths must be equal).
inline size_t firstDifference(const std::vector<double>& a, const std::vector<double>& b) {
  for (size_t i = 0; i < a.size(); i++)
    if (!sameDouble(a[i], b[i])) return i;
  return a.size();
}

// The same length and sameDouble at every place.
inline bool sameDoubles(const std::vector<double>& a, const std::vector<double>& b) {
  return a.size() == b.size() && firstDifference(a, b) == a.size();
}

#endif
