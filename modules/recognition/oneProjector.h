// Projection onto the one-norm ball: the non-negative vectors whose sum (or
// sum weighted by d) is at most tau. The threshold is found by taking the
// values (the ratios b / d when weighted) largest first, summing them until
// the threshold stops growing.
#ifndef VOXKIT_ONEPROJECTOR_H
#define VOXKIT_ONEPROJECTOR_H

#include <cstddef>

// Longest vector the heap indexes with an int (child 2k + 2 must not overflow).
const int maxProjectLength = 1 << 30;

// x (n values, any content on entry) receives the projection of b; returns
// the number of values taken (0 when b is already within tau). Only the
// values above a lower bound of the threshold are sorted, in place in x
// (the weighted form keeps the ratios and weights there when they fit in
// it, else beside it); the sums, the threshold and the count are those of
// heapProjectI and heapProjectD, bit for bit.
// estimateRounds bounds the rounds of the threshold's estimate (each drops
// values; they settle in a few); the values past the estimate (all of them
// with no rounds) are taken in growing sorted chunks.
const int projectEstimateRounds = 40;
int projectI(double* x, const double* b, double tau, int n,
             int estimateRounds = projectEstimateRounds);
int projectD(double* x, const double* b, const double* d, double tau, int n);

// Sorts key[0 .. n) into descending order (keys are numbers, not NaN),
// moving with[k] with key[k]: quicksort on the median of three, insertion
// sort on short ranges, heap sort once depth splits are used up (depth < 0:
// twice the bits of n).
void sortDescendingWith(double* key, double* with, ptrdiff_t n, int depth = -1);

// The same taken from a max-heap of all the values, one extraction each.
// x holds a copy of b on entry. In the weighted form dWork holds a copy of
// d and is reordered.
int heapProjectI(double* x, const double* b, double tau, int n);
int heapProjectD(double* x, const double* b, double* dWork, const double* d, double tau, int n);

// Max-heap over v[0 .. last]; the children of entry k are 2k + 1 and 2k + 2.
void heap_sift(int k, int last, double* v);
// Moves the largest of v[0 .. size - 1] to v[size - 1]; returns size - 1.
int heap_del_max(int size, double* v);
void heap_build(int size, double* v);
// The same on v, moving the entries of w with those of v.
void heap_sift_2(int k, int last, double* v, double* w);
int heap_del_max_2(int size, double* v, double* w);
void heap_build_2(int size, double* v, double* w);

#endif
