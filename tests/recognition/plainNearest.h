// The plain nearest-column search: every accepted column shifts the whole
// nnCount-long list, however few data columns there are. The oracle of
// nearestColumns.
#ifndef VOXKIT_PLAINNEAREST_H
#define VOXKIT_PLAINNEAREST_H

#include <algorithm>
#include <cfloat>
#include <cstddef>

#include "neighbours.h"

// Needs nnCount of at least 1, since the last list entry serves as the bound; index and dist each
// hold nnCount * queryNum entries, one run per query.
inline void plainNearestColumns(const double* query, int queryNum, const double* data, int dataNum,
                                int dim, int type, int nnCount, const unsigned char* skip,
                                int* index, double* dist) {
  const size_t stride = static_cast<size_t>(dim);
  for (int q = 0; q < queryNum; q++) {
    double* best = dist + static_cast<size_t>(nnCount) * q;
    int* which = index + static_cast<size_t>(nnCount) * q;
    std::fill(best, best + nnCount, DBL_MAX);
    std::fill(which, which + nnCount, -1);
    const double* x = query + stride * q;
    for (int i = 0; i < dataNum; i++) {
      if (skip != nullptr && skip[i]) continue;
      double d;
      if (!distanceWithin(x, data + stride * i, dim, type, best[nnCount - 1], d)) continue;
      // Searching past equal distances keeps ties in column order: with best {1, 4, 4}, d = 1
      // gives j = 1, behind the earlier 1.
      const int j = static_cast<int>(std::upper_bound(best, best + nnCount, d) - best);
      // A sum equal to the last entry ends here, and a NaN would too, as it compares below
      // nothing.
      if (j == nnCount) continue;
      // The ranges overlap, so the shift runs from the end; the last entry drops out.
      std::copy_backward(best + j, best + nnCount - 1, best + nnCount);
      std::copy_backward(which + j, which + nnCount - 1, which + nnCount);
      best[j] = d;
      which[j] = i;
    }
  }
}

#endif
