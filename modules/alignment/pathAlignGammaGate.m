% PATHALIGNGAMMAGATE DTW (dynamic time warping) distance and alignment, type 3.
%
%   minDistance = pathAlignGammaGate(vec1, vec2)
%   minDistance = pathAlignGammaGate(vec1, vec2, beginCorner)
%   minDistance = pathAlignGammaGate(vec1, vec2, beginCorner, endCorner)
%   [minDistance, dtwPath, dtwTable] = pathAlignGammaGate(...)
%
%   NaN features raise no error but spoil the result. A frame of exact digital silence gives NaN
%   MFCC (cepstrumFeatureGate). Measured with the default corners (fixed start, free end): a NaN
%   in any frame of vec1, or in the first frame of vec2, gives 2147483647 (no path); in frame
%   k > 1 of vec2 the finite distance of a path that ends before frame k. With endCorner 1 the
%   result is NaN. Dither the wave before the features,
%     wave = wave + randi([-1 1], size(wave));
%   or drop the frames that are not finite: f = f(:, all(isfinite(f), 1));
%
%   Type-3 local paths: cell (i, j) is reached from (i-1, j) or (i-1, j-1), so every frame of
%   vec1 is used once and vec2 stays or advances by one frame. Every cell of the table is
%   computed (no band, no bound); each adds the Euclidean distance of the two frames.
%
%   Inputs
%     vec1         dim x len1 real double matrix, one feature frame per column.
%     vec2         dim x len2 real double matrix with the same row count as vec1.
%     beginCorner  0: the path may start at any cell of the first row; any other value
%                  (default 1; also for []): it starts at cell (1, 1).
%     endCorner    1: the path ends at cell (len1, len2); any other value (default 0, a free
%                  end; also for []): it ends at the smallest cell of the last row.
%
%   Outputs
%     minDistance  sum of the frame distances along the best path, or 2147483647 when no path
%                  exists (both corners 1 and len1 < len2, or NaN features).
%     dtwPath      2 x n matrix of 1-based cells (row 1 in vec1, row 2 in vec2) in path order;
%                  2 x 0 when no path exists.
%     dtwTable     len1 x len2 cumulative distances; Inf where a cell is unreachable.
%
%   With the free end, vec1 is matched against the start of vec2 (a query against the opening
%   of a longer reference). It refuses vec1 and vec2 with different row counts, an empty
%   sequence, and tables of more than 2^28 cells, with an error. It prints nothing.
%
%   Example:
%     [minDistance, dtwPath] = pathAlignGammaGate([1 2 3 4], [1 3 4])   % 1, [1 2 3 4; 1 1 2 3]
%
%   See also pathAlignAlphaGate, pathAlignBetaGate, pathAlignFullGridGate.

%!test
%! % Against the type-3 recursion by hand, free end.
%! vec1 = [1 4 2 6 3 5 2 0 4]; vec2 = [2 5 3 6 2 1 3];
%! n = numel(vec1); m = numel(vec2); D = abs(vec1' - vec2);
%! T = inf(n, m + 1); T(1, 2) = D(1, 1);   % a column of Inf in front
%! for i = 2:n, for j = 1:m
%!   T(i, j + 1) = D(i, j) + min(T(i - 1, j + 1), T(i - 1, j));
%! end, end
%! [minDistance, dtwPath, dtwTable] = pathAlignGammaGate(vec1, vec2);
%! assert (dtwTable, T(:, 2:end));
%! assert (minDistance, min(T(n, :)));
%! assert (dtwPath(1, :), 1:n);
%! assert (ismember (diff (dtwPath(2, :)), [0 1]));
%! assert (sum (D(sub2ind ([n m], dtwPath(1, :), dtwPath(2, :)))), minDistance);
%!assert (pathAlignGammaGate ([1 2], [1 2 3], 1, 1), 2147483647)
%!error <Feature dimensions of input vectors mismatch> pathAlignGammaGate (ones (2, 3), ones (3, 3))

%!demo
%! % A query found at the start of a longer reference: the free end stops early.
%! t1 = linspace (0, 1, 30); t2 = linspace (0, 1, 20);
%! vec1 = [sin(2 * pi * t1); cos(2 * pi * t1)];                  % the query, 30 frames
%! vec2 = [sin(2 * pi * t2), zeros(1, 25); cos(2 * pi * t2), -ones(1, 25)];   % faster, then more
%! [minDistance, dtwPath] = pathAlignGammaGate (vec1, vec2);
%! D = sqrt ((vec1(1, :)' - vec2(1, :)) .^ 2 + (vec1(2, :)' - vec2(2, :)) .^ 2);
%! clf;
%! imagesc (D); axis xy; colorbar; hold on;
%! plot (dtwPath(2, :), dtwPath(1, :), 'w.-', 'linewidth', 2);
%! xlabel ('Frame of vec2'); ylabel ('Frame of vec1');
%! title (sprintf ('Type-3 DTW path, free end at frame %d of vec2', dtwPath(2, end)));
