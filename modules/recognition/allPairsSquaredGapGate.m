% ALLPAIRSSQUAREDGAPGATE Squared Euclidean distance matrix of every pair of columns.
%   distMat = allPairsSquaredGapGate(mat)
%   distMat = allPairsSquaredGapGate(mat1, mat2)
%
%   distMat(i, j) is the squared Euclidean distance of column i of mat1 to column j of mat2,
%   as pdist2(mat1', mat2', 'squaredeuclidean'); with one matrix, of its columns to each
%   other.
%
%   Inputs
%     mat, mat1  dim x n1 real double matrix, one vector per column.
%     mat2       dim x n2 real double matrix with the same row count.
%
%   Outputs
%     distMat  n1 x n2 squared distances (n1 x n1 for one matrix).
%
%   It refuses matrices that are not real double or of different row counts and a result
%   of more than 2^27 values, with an error. It prints nothing.
%
%   Example:
%     distMat = allPairsSquaredGapGate([0 3; 0 4])           % [0 25; 25 0]
%     distMat = allPairsSquaredGapGate([0 3; 0 4], [1; 1])   % [2; 13]
%
%   See also allPairsGapGate, closestSamplesGate.
