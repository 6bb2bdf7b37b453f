% CLOSESTSAMPLESGATE k nearest neighbor search (kNN, nearest neighbour).
%
%   nnIndex = closestSamplesGate(mat1, mat2)
%   nnIndex = closestSamplesGate(mat1, mat2, method)
%   nnIndex = closestSamplesGate(mat1, mat2, method, nnCount)
%   nnIndex = closestSamplesGate(mat1, mat2, method, nnCount, skipIndex)
%   [nnIndex, nnDistance] = closestSamplesGate(...)
%
%   The queries come first and the data second, one vector per column (knnsearch takes the
%   data first, one per row). An nnCount above the number of data columns gives rows of
%   index 0 and distance realmax at the end.
%
%   For each column of mat1, the nnCount nearest columns of mat2, nearest first and the
%   lower column first among equal distances. knnsearch(mat2', mat1', 'K', nnCount) of the
%   statistics package 1.7.3 gives them transposed; the statistics package 1.5.3 has no knnsearch,
%   and there [nnDistance, nnIndex] = sort(pdist2(mat2', mat1'), 1) (pdist2(..., 'L1') for
%   method 1) gives them in its first nnCount rows.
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

%!test
%! ## Against sorted hand distances, Euclidean and L1; sort keeps the lower column on ties.
%! q = [0 2 -1; 0 1 3];
%! x = [1 0 2 -1 0 3 1; 0 1 1 2 -2 3 1];
%! for method = 1:2
%!   d = zeros (columns (x), columns (q));
%!   for i = 1:columns (x)
%!     for j = 1:columns (q)
%!       if (method == 1)
%!         d(i,j) = sum (abs (x(:,i) - q(:,j)));
%!       else
%!         d(i,j) = sqrt (sum ((x(:,i) - q(:,j)).^2));
%!       endif
%!     endfor
%!   endfor
%!   [ds, is] = sort (d, 1);
%!   [nnIndex, nnDistance] = closestSamplesGate (q, x, method, 3);
%!   assert (nnIndex, is(1:3,:));
%!   assert (nnDistance, ds(1:3,:), 1e-14);
%! endfor

%!error <This function only supports L1 and L2 norm!>
%! closestSamplesGate ([0; 0], [1 2; 3 4], 3);

%!demo
%! ## Each query point joined to its three nearest data points (Euclidean).
%! rand ("state", 2);
%! data = 10 * rand (2, 60);
%! query = [2 5 8; 7 3 6];
%! nnIndex = closestSamplesGate (query, data, 2, 3);
%! clf;
%! plot (data(1,:), data(2,:), "b.", "markersize", 10);
%! hold on;
%! plot (query(1,:), query(2,:), "r*", "markersize", 10);
%! for j = 1:columns (query)
%!   for i = nnIndex(:,j)'
%!     plot ([query(1,j) data(1,i)], [query(2,j) data(2,i)], "r-", "linewidth", 1.5);
%!   endfor
%! endfor
%! hold off;
%! xlabel ("Feature 1 (arbitrary units)");
%! ylabel ("Feature 2 (arbitrary units)");
%! title ("Queries (red) and their 3 nearest neighbours");
