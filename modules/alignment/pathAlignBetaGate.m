% PATHALIGNBETAGATE DTW (dynamic time warping) distance and alignment, type 2.
%
%   minDistance = pathAlignBetaGate(vec1, vec2)
%   minDistance = pathAlignBetaGate(vec1, vec2, beginCorner)
%   minDistance = pathAlignBetaGate(vec1, vec2, beginCorner, endCorner)
%   minDistance = pathAlignBetaGate(vec1, vec2, beginCorner, endCorner, distBound)
%   [minDistance, dtwPath, dtwTable] = pathAlignBetaGate(...)
%
%   NaN features raise no error but spoil the result. A frame of exact digital silence gives NaN
%   MFCC (cepstrumFeatureGate). Measured with the default corners: a NaN in the first or second
%   frame of either input gives 2147483647 (no path); in a middle frame 2147483647 (9 pairs in
%   10) or NaN; in the last frame NaN. Dither the wave before the features,
%     wave = wave + randi([-1 1], size(wave));
%   or drop the frames that are not finite: f = f(:, all(isfinite(f), 1));
%
%   Type-2 local paths: cell (i, j) is reached from (i-1, j-1), (i-1, j) or (i, j-1). Only the
%   cells of the type-1 band (slopes between 1/2 and 2, see pathAlignAlphaGate) are computed.
%   Each cell adds the Euclidean distance of frame i of vec1 and frame j of vec2.
%
%   Inputs
%     vec1         dim x len1 real double matrix, one feature frame per column.
%     vec2         dim x len2 real double matrix with the same row count as vec1.
%     beginCorner  1 (default; also for []): the path starts at cell (1, 1); any other value:
%                  it may start at any cell of the first row of the band.
%     endCorner    1 (default; also for []): the path ends at cell (len1, len2); any other
%                  value: it ends at the smallest cell of the last row.
%     distBound    the search gives up (no path) once any cell it computes exceeds it, on the
%                  best path or not; default (or []) none.
%
%   Outputs
%     minDistance  sum of the frame distances along the best path, or 2147483647 when no path
%                  exists (lengths too far apart for the band, the bound exceeded, or NaN).
%     dtwPath      2 x n matrix of 1-based cells (row 1 in vec1, row 2 in vec2) in path order;
%                  2 x 0 when no path exists.
%     dtwTable     len1 x len2 cumulative distances; Inf where a cell is unreachable.
%
%   With fixed corners the path visits every frame of both sequences, so its sum holds more
%   cells than a type-1 sum: compare its distances only with each other. The lengths must fit
%   the band as for pathAlignAlphaGate. It refuses vec1 and vec2 with different row counts, an
%   empty sequence, and tables of more than 2^28 cells, with an error. It prints nothing.
%
%   Example:
%     [minDistance, dtwPath] = pathAlignBetaGate([1 2 3 4], [1 3 4])   % 1, [1 2 3 4; 1 2 2 3]
%
%   See also pathAlignAlphaGate, pathAlignGammaGate, pathAlignFullGridGate,
%   pathAlignAlphaBiasGate.

%!test
%! % Against the type-2 recursion by hand over the band of slopes 1/2 to 2.
%! vec1 = [1 4 2 6 3 5 2 0 4]; vec2 = [2 5 3 6 2 1 3];
%! n = numel(vec1); m = numel(vec2); D = abs(vec1' - vec2);
%! [i, j] = ndgrid(0:n - 1, 0:m - 1);
%! band = i <= 2 * j & j <= 2 * i & (n - 1 - i) <= 2 * (m - 1 - j) & (m - 1 - j) <= 2 * (n - 1 - i);
%! T = inf(n + 1, m + 1); T(2, 2) = D(1, 1);   % a row and a column of Inf in front
%! for i = 1:n, for j = 1:m
%!   if band(i, j) && i + j > 2
%!     T(i + 1, j + 1) = D(i, j) + min([T(i, j), T(i, j + 1), T(i + 1, j)]);
%!   end
%! end, end
%! [minDistance, dtwPath, dtwTable] = pathAlignBetaGate(vec1, vec2);
%! assert (minDistance, T(end, end));
%! assert (dtwTable, T(2:end, 2:end));
%! assert (ismember (diff (dtwPath, 1, 2)', [1 1; 1 0; 0 1], 'rows'));
%! assert (sum (D(sub2ind ([n m], dtwPath(1, :), dtwPath(2, :)))), minDistance);
%!error <Feature dimensions of input vectors mismatch> pathAlignBetaGate (ones (2, 3), ones (3, 3))

%!demo
%! % Type-2 steps move along one sequence while the other waits.
%! t1 = linspace (0, 1, 40); t2 = linspace (0, 1, 55) .^ 1.5;
%! vec1 = sin (2 * pi * 1.5 * t1) + t1; vec2 = sin (2 * pi * 1.5 * t2) + t2;
%! [minDistance, dtwPath] = pathAlignBetaGate (vec1, vec2);
%! clf;
%! imagesc (abs (vec1' - vec2)); axis xy; colorbar; hold on;
%! plot (dtwPath(2, :), dtwPath(1, :), 'w.-', 'linewidth', 2);
%! xlabel ('Frame of vec2'); ylabel ('Frame of vec1');
%! title (sprintf ('Type-2 DTW path over the frame distances (%.2f)', minDistance));
