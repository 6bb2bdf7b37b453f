% PATHALIGNALPHAGATE DTW (dynamic time warping) distance and alignment, type 1.
%
%   minDistance = pathAlignAlphaGate(vec1, vec2)
%   minDistance = pathAlignAlphaGate(vec1, vec2, beginCorner)
%   minDistance = pathAlignAlphaGate(vec1, vec2, beginCorner, endCorner)
%   minDistance = pathAlignAlphaGate(vec1, vec2, beginCorner, endCorner, lowerBound)
%   [minDistance, dtwPath, dtwTable] = pathAlignAlphaGate(...)
%
%   NaN features raise no error but spoil the result. A frame of exact digital silence gives NaN
%   MFCC (cepstrumFeatureGate). Measured with the default corners: a NaN in the first or second
%   frame of either input gives 2147483647 (no path); in a middle frame 2147483647 (6 pairs in
%   10), NaN (3 in 10) or the finite distance of a path that steps over that frame; in the last
%   frame NaN. Dither the wave before the features,
%     wave = wave + randi([-1 1], size(wave));
%   or drop the frames that are not finite: f = f(:, all(isfinite(f), 1));
%
%   Type-1 local paths: cell (i, j) is reached from (i-1, j-1), (i-2, j-1) or (i-1, j-2), so
%   the slope of the path stays between 1/2 and 2 and only cells of that band are computed.
%   Each cell adds the Euclidean distance of frame i of vec1 and frame j of vec2.
%
%   Inputs
%     vec1         dim x len1 real double matrix, one feature frame per column (a row vector is
%                  a sequence of len1 scalars).
%     vec2         dim x len2 real double matrix with the same row count as vec1.
%     beginCorner  1 (default; also for []): the path starts at cell (1, 1); any other value:
%                  it may start at any cell of the first row of the band.
%     endCorner    1 (default; also for []): the path ends at cell (len1, len2); any other
%                  value: it ends at the smallest cell of the last row.
%     lowerBound   the search gives up (no path) once any cell it computes exceeds it, on the
%                  best path or not; default (or []) none.
%
%   Outputs
%     minDistance  sum of the frame distances along the best path, or 2147483647 when no path
%                  exists (lengths too far apart for the slope limits, the bound exceeded, or
%                  NaN features).
%     dtwPath      2 x n matrix of 1-based cells, row 1 the frame of vec1, row 2 the frame of
%                  vec2, in path order; 2 x 0 when no path exists.
%     dtwTable     len1 x len2 cumulative distances; Inf where a cell is unreachable.
%
%   With both corners fixed, (len1 - 1) and (len2 - 1) may differ by a factor of 2 at most;
%   with a corner free, only (len1 - 1) <= 2 (len2 - 1) is needed. It gives the same minDistance
%   and path as pathAlignFullGridGate for finite features, and computes only the band. It
%   refuses vec1 and vec2 with different row counts, an empty sequence, and tables of more than
%   2^28 cells, with an error. It prints nothing.
%
%   Example:
%     [minDistance, dtwPath] = pathAlignAlphaGate([1 2 3 4], [1 3 4])   % 0, [1 3 4; 1 2 3]
%     pathAlignAlphaGate([1 2 3 4 5 6 7], [1 3])   % 2.1475e+09, that is 2147483647: no path
%
%   See also pathAlignBetaGate, pathAlignGammaGate, pathAlignFullGridGate,
%   pathAlignAlphaBiasGate, gridPathScoreGate, cepstrumFeatureGate.

%!test
%! % Against the type-1 recursion by hand, on two-dimensional frames.
%! vec1 = [1 4 2 6 3 5 2 0; 0 1 1 2 0 3 1 1]; vec2 = [2 5 3 6 2 1; 1 1 0 2 2 0];
%! n = columns(vec1); m = columns(vec2); D = zeros(n, m);
%! for i = 1:n, for j = 1:m, D(i, j) = sqrt(sum((vec1(:, i) - vec2(:, j)) .^ 2)); end, end
%! T = inf(n + 2, m + 2); T(3, 3) = D(1, 1);   % two rows and columns of Inf in front
%! for i = 2:n, for j = 2:m
%!   T(i + 2, j + 2) = D(i, j) + min([T(i + 1, j + 1), T(i, j + 1), T(i + 1, j)]);
%! end, end
%! [minDistance, dtwPath, dtwTable] = pathAlignAlphaGate(vec1, vec2);
%! assert (minDistance, T(end, end), 1e-12);
%! reached = isfinite(dtwTable);
%! assert (dtwTable(reached), T(3:end, 3:end)(reached), 1e-12);
%! assert (dtwPath(:, [1 end]), [1 n; 1 m]);
%! assert (ismember (diff (dtwPath, 1, 2)', [1 1; 2 1; 1 2], 'rows'));
%! assert (sum (D(sub2ind ([n m], dtwPath(1, :), dtwPath(2, :)))), minDistance, 1e-12);
%!assert (pathAlignAlphaGate (1:7, [1 3]), 2147483647)
%!error <Feature dimensions of input vectors mismatch> pathAlignAlphaGate (ones (2, 3), ones (3, 3))

%!demo
%! % Two renditions of one contour at different speeds, aligned by DTW.
%! t1 = linspace (0, 1, 40); t2 = linspace (0, 1, 55) .^ 1.5;
%! vec1 = sin (2 * pi * 1.5 * t1) + t1; vec2 = sin (2 * pi * 1.5 * t2) + t2;
%! [minDistance, dtwPath] = pathAlignAlphaGate (vec1, vec2);
%! clf;
%! imagesc (abs (vec1' - vec2)); axis xy; colorbar; hold on;
%! plot (dtwPath(2, :), dtwPath(1, :), 'w.-', 'linewidth', 2);
%! xlabel ('Frame of vec2'); ylabel ('Frame of vec1');
%! title (sprintf ('DTW path over the frame distances (%.2f in all)', minDistance));

%!demo
%! % The accumulated table: only the band of slopes 1/2 to 2 is reached.
%! t1 = linspace (0, 1, 40); t2 = linspace (0, 1, 55) .^ 1.5;
%! vec1 = sin (2 * pi * 1.5 * t1) + t1; vec2 = sin (2 * pi * 1.5 * t2) + t2;
%! [minDistance, dtwPath, dtwTable] = pathAlignAlphaGate (vec1, vec2);
%! clf;
%! top = max (dtwTable(isfinite (dtwTable)));
%! imagesc (min (dtwTable, top)); axis xy; colorbar; hold on;
%! plot (dtwPath(2, :), dtwPath(1, :), 'w.-', 'linewidth', 2);
%! xlabel ('Frame of vec2'); ylabel ('Frame of vec1');
%! title ('dtwTable (Inf outside the band in the top colour)');
