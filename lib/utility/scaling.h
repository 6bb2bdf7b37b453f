// Linear scaling of pitch vectors and linear resampling.
#ifndef VOXKIT_UTILITY_SCALING_H
#define VOXKIT_UTILITY_SCALING_H

// Stretched versions of one pitch vector: version i starts at
// scaledPitch[i * maxLen] and uses scaledLen[i] elements.
struct SCALEDVECSET {
  double lowerRatio;
  double upperRatio;
  int resolution;
  int maxLen;
  double* scaledPitch;
  int* scaledLen;
};

// Fills set with resolution (>= 2) versions of pitch, version i stretched to
// len * (lowerRatio + i * (upperRatio - lowerRatio) / (resolution - 1)),
// truncated; a length that comes out 0 leaves its version empty. The arrays
// are malloc'ed; release them with linearScaledVecFree.
void linearScaledVecCreate(const double* pitch, int len, double lowerRatio, double upperRatio, int resolution,
                           SCALEDVECSET* set);
// Frees the set's arrays (not the record) and clears the pointers.
void linearScaledVecFree(SCALEDVECSET* set);

// The length of ratio i in linearScaling (with shift): len * (lowerRatio +
// i * (upperRatio - lowerRatio) / (resolution - 1)), rounded half away from 0.
int linearScalingLen(int len, double lowerRatio, double upperRatio, int resolution, int i);

// distType 1: level shift by the median, sum of absolute differences;
// distType 2: level shift by the mean, sum of squared differences.
// Versions are compared in order until the first one longer than stdLen; a
// version of length 0 is skipped. dist[i] is the distance per element of
// version i, 2147483647 (shift 0) when it was not compared; best receives the
// index of the smallest, which is returned (2147483647 and index 0 when
// nothing was compared).

// Matches the set's versions, in order while they fit in stdPitch; each
// compared version is shifted in place. work has room for the longest
// version compared.
double linearScaling2(SCALEDVECSET* set, const double* stdPitch, int stdLen, int distType, double* dist, double* shift,
                      double* work, int& best, double distBound);
// The same, stretching pitch on the fly (lengths by linearScalingLen); work1
// and work2 have room for the longest length compared.
double linearScaling(const double* pitch, int len, const double* stdPitch, int stdLen, double lowerRatio,
                     double upperRatio, int resolution, int distType, double* dist, double* shift, double* work1,
                     double* work2, int& best, double distBound);
// Without level shift and bound (lengths truncated).
double linearScaling(const double* pitch, int len, const double* stdPitch, int stdLen, double lowerRatio,
                     double upperRatio, int resolution, int distType, double* dist, double* work, int& best);
// Best placement of the shorter vector inside the longer one under a level
// shift; returns the distance sum, 2147483647 (pos -1) for an empty vector.
double lrShiftDist(const double* a, int na, const double* b, int nb, int distType, double& shift, int& pos);

// Linear interpolation of n values to m values, both ends kept; one value
// fills the whole output.
void vecResample(const double* in, int n, double* out, int m);
// The same for ints, with weights in steps of 1/128.
void vecResampleInt(const int* in, int n, int* out, int m);

#endif
