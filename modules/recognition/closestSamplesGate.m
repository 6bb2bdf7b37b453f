% CLOSESTSAMPLESGATE k nearest neighbours (k-NN search) of each column among data columns.
%   nnIndex = closestSamplesGate(mat1, mat2)
%   nnIndex = closestSamplesGate(mat1, mat2, method)
%   nnIndex = closestSamplesGate(mat1, mat2, method, nnCount)
%   nnIndex = closestSamplesGate(mat1, mat2, method, nnCount, skipIndex)
%   [nnIndex, nnDistance] = closestSamplesGate(...)
%
%   For each column of mat1, the nnCount nearest columns of mat2, nearest first and the
%   lower column first among equal distances (as knnsearch(mat2', mat1', 'K', nnCount)).
%
%   Inputs
%     mat1       dim x n1 real double matrix, the query vectors, one per column.
%     mat2       dim x n2 real double matrix, the data vectors, one per column.
%     method     1: L1 (city-block) distance; 2: Euclidean distance (default, also for []).
%                Truncated to a whole number; any other value is refused.
%     nnCount    neighbours per query, a whole number of 1 or more (default 1, also for []).
%     skipIndex  1-based columns of mat2 to leave out (values that name no column are
%                ignored); fewer than n2 of them, leaving room for nnCount neighbours.
%
%   Outputs
%     nnIndex     nnCount x n1 matrix of 1-based columns of mat2.
%     nnDistance  nnCount x n1 matrix of their distances. With nnCount above n2 the surplus
%                 rows hold index 0 and distance realmax (its square root for method 2).
%
%   It refuses matrices of different row counts, a method other than 1 or 2, an nnCount
%   below 1, too many skipped columns, and outputs of more than 2^27 values, with an error.
%   It prints nothing.
%
%   Example:
%     [nnIndex, nnDistance] = closestSamplesGate([0 5; 0 5], [1 4 6 0; 0 4 6 0], 1, 2)
%     % nnIndex [4 2; 1 3], nnDistance [0 2; 1 2]
%
%   See also allPairsGapGate, allPairsSquaredGapGate, centroidGroupingGate.
