% ALLPAIRSGAPGATE Pairwise distance matrix, Euclidean or L1 (city block).
%
%   distMat = allPairsGapGate(mat)
%   distMat = allPairsGapGate(mat, method)
%   distMat = allPairsGapGate(mat1, mat2)
%   distMat = allPairsGapGate(mat1, mat2, method)
%
%   One vector per column (pdist2 takes one per row). With two inputs, a second input of one
%   element is the method: allPairsGapGate([1 2 3], 2) gives the distances of 1, 2 and 3 to
%   each other, not to 2; use allPairsGapGate([1 2 3], 2, 2) for that.
%
%   distMat(i, j) is the distance of column i of mat1 to column j of mat2, as
%   pdist2(mat1', mat2') (pdist2(mat1', mat2', 'L1') for method 1; the statistics package
%   1.5.3 names it 'L1', 1.7.3 has 'cityblock'); with one matrix, of its columns
%   to each other, as squareform(pdist(mat', 'cityblock')) or squareform(pdist(mat')).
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

%!test
%! ## Against sqrt (sum ((a - b).^2)) and sum (abs (a - b)) by hand, two matrices and one.
%! a = [0 1 -2 0.5; 0 1 3 -1; 2 0 1 0];
%! b = [1 0 2; -1 1 0; 0 3 1];
%! e = zeros (4, 3); c = zeros (4, 3);
%! for i = 1:4
%!   for j = 1:3
%!     e(i,j) = sqrt (sum ((a(:,i) - b(:,j)).^2));
%!     c(i,j) = sum (abs (a(:,i) - b(:,j)));
%!   endfor
%! endfor
%! assert (allPairsGapGate (a, b), e, 1e-14);
%! assert (allPairsGapGate (a, b, 1), c, 1e-14);
%! assert (allPairsGapGate (b), allPairsGapGate (b, b, 2), 1e-14);
%! assert (allPairsGapGate (b, 1)(2,3), sum (abs (b(:,2) - b(:,3))), 1e-14);

%!error <This function only supports L1 and L2 norm!>
%! allPairsGapGate ([0 3; 0 4], [0 1; 0 0], 3);
%!error <Matrix sizes mismatch!>
%! allPairsGapGate ([0 3; 0 4], [0 1 0]);
