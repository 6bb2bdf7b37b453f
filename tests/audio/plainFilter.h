// The direct filter loop of cAudio::filter, out of place: the oracle of
// filterInto.
#ifndef VOXKIT_PLAINFILTER_H
#define VOXKIT_PLAINFILTER_H

#include <vector>

inline std::vector<double> plainFilter(const std::vector<double>& b, const std::vector<double>& a,
                                       const std::vector<double>& x) {
  const int nb = (int)b.size(), na = (int)a.size(), n = (int)x.size();
  std::vector<double> y(n);
  for (int i = 0; i < n; i++) {
    double forward = 0, feedback = 0;
    for (int k = 0; k <= i && k < nb; k++) forward += b[k] * x[i - k];
    for (int k = 1; k <= i && k < na; k++) feedback += a[k] * y[i - k];
    y[i] = forward - feedback;
  }
  return y;
}

#endif
