// neighbours: nearest columns and pairwise distances.
//
// Matrices hold one vector of dim values per column, column after column
// (host matrices). Distances are summed in element order from 0.
#ifndef VOXKIT_NEIGHBOURS_H
#define VOXKIT_NEIGHBOURS_H

enum PairDistance {
  PAIR_L1 = 1,       // sum of absolute differences
  PAIR_L2 = 2,       // square root of the sum of squared differences
  PAIR_SQUARED = 3,  // sum of squared differences
};

// Sum of absolute (type 1) or squared (type 2) differences of a and b into
// sum. Gives up, returning false, as soon as the running sum is strictly
// greater than bound; sum then holds the partial sum.
bool distanceWithin(const double* a, const double* b, int dim, int type, double bound,
                    double& sum);

// For every query column q: the nnCount data columns nearest to it by
// type 1 or type 2 sums (no root), best first, among the columns whose skip
// flag is 0 (skip may be null). Equal distances keep the lower column first.
// index[k + nnCount*q] receives the 0-based column, -1 when fewer columns
// qualify, and dist[k + nnCount*q] its distance, the largest double then.
// A column whose sum exceeds the worst kept distance is abandoned part-way.
void nearestColumns(const double* query, int queryNum, const double* data, int dataNum, int dim,
                    int type, int nnCount, const unsigned char* skip, int* index, double* dist);

// nearestColumns written as the host's tables of nnCount rows, one column
// per query: row k of column q holds 1 + the k-th nearest column in index
// (which must hold zeros on entry: the rows past the columns that qualify
// are left as they are) and its distance in dist, the square root of the
// sum for type 2 (the largest double, or its root, where fewer qualify);
// dist may be null. The same columns and sums as nearestColumns.
void nearestColumnTables(const double* query, int queryNum, const double* data, int dataNum,
                         int dim, int type, int nnCount, const unsigned char* skip, double* index,
                         double* dist);

// out (n1 x n2): distance of column i of m1 and column j of m2 at (i, j).
void pairDistances(const double* m1, int n1, const double* m2, int n2, int dim, PairDistance kind,
                   double* out);
// out (n x n): each pair i < j computed once and stored at (i, j) and
// (j, i); the diagonal is left as it is.
void selfPairDistances(const double* m, int n, int dim, PairDistance kind, double* out);

#endif
