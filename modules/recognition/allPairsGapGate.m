% ALLPAIRSGAPGATE Distance matrix of every pair of columns (L1 or Euclidean), as pdist2.
%   distMat = allPairsGapGate(mat)
%   distMat = allPairsGapGate(mat, method)
%   distMat = allPairsGapGate(mat1, mat2)
%   distMat = allPairsGapGate(mat1, mat2, method)
%
%   distMat(i, j) is the distance of column i of mat1 to column j of mat2, as
%   pdist2(mat1', mat2'); with one matrix, of its columns to each other. With two inputs, a
%   second input of one element is the method (so a single column as mat2 needs the
%   three-input form).
%
%   Inputs
%     mat, mat1  dim x n1 real double matrix, one vector per column.
%     mat2       dim x n2 real double matrix with the same row count.
%     method     1: L1 (city-block) distance; 2: Euclidean distance (default, also for []).
%                Truncated to a whole number; any other value is refused.
%
%   Outputs
%     distMat  n1 x n2 distances (n1 x n1 for one matrix, symmetric with a zero diagonal).
%
%   It refuses matrices that are not real double or of different row counts, a method other
%   than 1 or 2, and a result of more than 2^27 values, with an error. It prints nothing.
%
%   Example:
%     distMat = allPairsGapGate([0 3; 0 4])                  % [0 5; 5 0]
%     distMat = allPairsGapGate([0 3; 0 4], [0 1; 0 0], 1)   % [0 1; 7 6]
%
%   See also allPairsSquaredGapGate, closestSamplesGate.
