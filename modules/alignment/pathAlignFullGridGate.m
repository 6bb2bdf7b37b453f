% PATHALIGNFULLGRIDGATE DTW (dynamic time warping) alignment, type 1, no band.
%
%   minDistance = pathAlignFullGridGate(vec1, vec2)
%   minDistance = pathAlignFullGridGate(vec1, vec2, beginCorner)
%   minDistance = pathAlignFullGridGate(vec1, vec2, beginCorner, endCorner)
%   [minDistance, dtwPath, dtwTable] = pathAlignFullGridGate(...)
%
%   NaN features raise no error but spoil the result. A frame of exact digital silence gives NaN
%   MFCC (cepstrumFeatureGate). Measured with the default corners: a NaN in the first frame of
%   either input mostly gives a minDistance just above 2147483647 (2147483647 plus the distances
%   after it) with an empty path, else NaN; in the second frame NaN (half the pairs) or the
%   finite distance of a path that steps over that frame; in a later frame NaN. Dither the wave
%   before the features,
%     wave = wave + randi([-1 1], size(wave));
%   or drop the frames that are not finite: f = f(:, all(isfinite(f), 1));
%
%   Type-1 local paths as in pathAlignAlphaGate (from (i-1, j-1), (i-2, j-1) or (i-1, j-2)),
%   computed over every cell of the table instead of the band, with no bound; the first
%   column below cell (1, 1) stays unreachable. Cells add Euclidean frame distances.
%
%   Inputs
%     vec1         dim x len1 real double matrix, one feature frame per column.
%     vec2         dim x len2 real double matrix with the same row count as vec1.
%     beginCorner  1 (default; also for []): the path starts at cell (1, 1); any other value:
%                  it may start at any cell of the first row.
%     endCorner    1 (default; also for []): the path ends at cell (len1, len2); any other
%                  value: it ends at the smallest cell of the last row.
%
%   Outputs
%     minDistance  sum of the frame distances along the best path, or 2147483647 when no path
%                  exists (lengths too far apart for the slope limits, or NaN features).
%     dtwPath      2 x n matrix of 1-based cells (row 1 in vec1, row 2 in vec2) in path order;
%                  2 x 0 when no path exists.
%     dtwTable     len1 x len2 cumulative distances; Inf where a cell is unreachable.
%
%   For finite features, minDistance and dtwPath are those of pathAlignAlphaGate with the same
%   corners; dtwTable also holds the cells outside its band. The lengths must fit as for
%   pathAlignAlphaGate. It refuses vec1 and vec2 with different row counts, an empty
%   sequence, and tables of more than 2^28 cells, with an error. It prints nothing.
%
%   Example:
%     [minDistance, dtwPath] = pathAlignFullGridGate([1 2 3 4], [1 3 4])   % 0, [1 3 4; 1 2 3]
%
%   See also pathAlignAlphaGate, pathAlignBetaGate, pathAlignGammaGate.

%!test
%! % Against the type-1 recursion by hand over the whole table.
%! vec1 = [1 4 2 6 3 5 2 0 4]; vec2 = [2 5 3 6 2 1 3];
%! n = numel(vec1); m = numel(vec2); D = abs(vec1' - vec2);
%! T = inf(n + 2, m + 2); T(3, 3) = D(1, 1);   % two rows and columns of Inf in front
%! for i = 2:n, for j = 2:m
%!   T(i + 2, j + 2) = D(i, j) + min([T(i + 1, j + 1), T(i, j + 1), T(i + 1, j)]);
%! end, end
%! [minDistance, dtwPath, dtwTable] = pathAlignFullGridGate(vec1, vec2);
%! assert (dtwTable, T(3:end, 3:end));
%! assert (minDistance, T(end, end));
%! assert (sum (D(sub2ind ([n m], dtwPath(1, :), dtwPath(2, :)))), minDistance);
%! [d0, p0] = pathAlignAlphaGate(vec1, vec2);
%! assert ({minDistance, dtwPath}, {d0, p0});
%!error <Feature dimensions of input vectors mismatch> pathAlignFullGridGate (ones (2), ones (3))

%!demo
%! % Every cell is computed; the path is that of the banded pathAlignAlphaGate.
%! t1 = linspace (0, 1, 40); t2 = linspace (0, 1, 55) .^ 1.5;
%! vec1 = sin (2 * pi * 1.5 * t1) + t1; vec2 = sin (2 * pi * 1.5 * t2) + t2;
%! [minDistance, dtwPath, dtwTable] = pathAlignFullGridGate (vec1, vec2);
%! clf;
%! top = max (dtwTable(isfinite (dtwTable)));
%! imagesc (min (dtwTable, top)); axis xy; colorbar; hold on;
%! plot (dtwPath(2, :), dtwPath(1, :), 'w.-', 'linewidth', 2);
%! xlabel ('Frame of vec2'); ylabel ('Frame of vec1');
%! title ('Whole dtwTable (Inf in the top colour) and DTW path');
