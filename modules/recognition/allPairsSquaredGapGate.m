% ALLPAIRSSQUAREDGAPGATE Pairwise squared Euclidean distance matrix.
%
%   distMat = allPairsSquaredGapGate(mat)
%   distMat = allPairsSquaredGapGate(mat1, mat2)
%
%   One vector per column (pdist2 takes one per row).
%
%   distMat(i, j) is the squared Euclidean distance of column i of mat1 to column j of mat2,
%   as pdist2(mat1', mat2', 'sqeuclidean') of the statistics package 1.5.3 (1.7.3 has
%   'squaredeuclidean'); with one matrix, of its columns to each other, as
%   squareform(pdist(mat', 'squaredeuclidean')).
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

%!test
%! ## Against sum ((a - b).^2) by hand, two matrices and one.
%! a = [0 1 -2 0.5; 0 1 3 -1; 2 0 1 0];
%! b = [1 0 2; -1 1 0; 0 3 1];
%! s = zeros (4, 3);
%! for i = 1:4
%!   for j = 1:3
%!     s(i,j) = sum ((a(:,i) - b(:,j)).^2);
%!   endfor
%! endfor
%! assert (allPairsSquaredGapGate (a, b), s, 1e-13);
%! assert (allPairsSquaredGapGate (a), allPairsSquaredGapGate (a, a), 1e-13);

%!error <Matrix sizes mismatch!>
%! allPairsSquaredGapGate ([0 3; 0 4], [0 1 0]);
