// Projection onto the one-norm ball: the non-negative vectors whose sum (or
// sum weighted by d) is at most tau. The threshold is found by taking maxima
// from a max-heap, without sorting.
#ifndef VOXKIT_ONEPROJECTOR_H
#define VOXKIT_ONEPROJECTOR_H

// Longest vector the heap indexes with an int (child 2k + 2 must not overflow).
const int maxProjectLength = 1 << 30;

// x holds a copy of b on entry and the projection on return; returns the
// number of heap extractions (0 when b is already within tau).
int projectI(double* x, const double* b, double tau, int n);
// The same with the weights d (all above 0); dWork holds a copy of d and is
// reordered.
int projectD(double* x, const double* b, double* dWork, const double* d, double tau, int n);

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
