% PATHALIGNALPHABIASGATE DTW (dynamic time warping) alignment, weighted steps.
%
%   pathAlignAlphaBiasGate(vec1, vec2)
%   pathAlignAlphaBiasGate(vec1, vec2, beginCorner)
%   pathAlignAlphaBiasGate(vec1, vec2, beginCorner, endCorner)
%   pathAlignAlphaBiasGate(vec1, vec2, beginCorner, endCorner, mWeight)
%   pathAlignAlphaBiasGate(vec1, vec2, beginCorner, endCorner, mWeight, aWeight)
%   pathAlignAlphaBiasGate(vec1, vec2, beginCorner, endCorner, mWeight, aWeight, lowerBound)
%   [minDistance, dtwPath, dtwTable] = pathAlignAlphaBiasGate(...)
%
%   NaN features raise no error but spoil the result. A frame of exact digital silence gives NaN
%   MFCC (cepstrumFeatureGate). Measured with the default corners and weights: a NaN in the
%   first or second frame of either input gives 2147483647 (no path); in a middle frame
%   2147483647 (6 pairs in 10), NaN (3 in 10) or the finite distance of a path that steps over
%   that frame; in the last frame NaN. Dither the wave before the features,
%     wave = wave + randi([-1 1], size(wave));
%   or drop the frames that are not finite: f = f(:, all(isfinite(f), 1));
%
%   Type-1 local paths in their band, as pathAlignAlphaGate, where step s weighs its
%   predecessor's value v as mWeight(s) * v + aWeight(s): step 1 comes from (i-2, j-1), step 2
%   from the diagonal (i-1, j-1), step 3 from (i-1, j-2). A cell holds the smallest weighted
%   predecessor plus the Euclidean distance of its two frames; the first cell (and the first
%   row of a free start) holds plain distances; an unreachable predecessor stays unreachable.
%
%   Inputs
%     vec1         dim x len1 real double matrix, one feature frame per column.
%     vec2         dim x len2 real double matrix with the same row count as vec1.
%     beginCorner  1 (default; also for []): start at cell (1, 1); any other value: anywhere
%                  in the first row of the band.
%     endCorner    1 (default; also for []): end at cell (len1, len2); any other value: at the
%                  smallest cell of the last row.
%     mWeight      multiplying weights of steps 1 to 3 (the first three elements are read;
%                  default, also for [], [1 1 1]).
%     aWeight      adding weights of steps 1 to 3 (default, also for [], [0 0 0]).
%     lowerBound   the search gives up (no path) once any cell it computes exceeds it, on the
%                  best path or not; default (or []) none.
%
%   Outputs
%     minDistance  the weighted total at the end cell, or 2147483647 when no path exists.
%     dtwPath      2 x n matrix of 1-based cells (row 1 in vec1, row 2 in vec2) in path order;
%                  2 x 0 when no path exists.
%     dtwTable     len1 x len2 weighted cumulative values; Inf where a cell is unreachable.
%
%   An aWeight such as [1 0 1] makes the skipping steps cost extra, so the path keeps to the
%   diagonal where the frames allow. The lengths must fit as for pathAlignAlphaGate. It refuses
%   weights with fewer than three elements, vec1 and vec2 with different row counts, an empty
%   sequence, and tables of more than 2^28 cells. It prints nothing.
%
%   Example:
%     pathAlignAlphaBiasGate(1:5, [1 3 6], 1, 1, [2 1 1], [0.5 0 0])   % 2.5
%     pathAlignAlphaBiasGate(1:5, [1 3 6])   % 1: the plain sum of distances
%
%   See also pathAlignAlphaGate, pathAlignBetaGate, pathAlignFullGridGate.

%!test
%! % Against the weighted type-1 recursion by hand.
%! vec1 = [1 4 2 6 3 5 2 0 4]; vec2 = [2 5 3 6 2 1 3];
%! mWeight = [1.5 1 1.25]; aWeight = [0.5 0 0.25];
%! n = numel(vec1); m = numel(vec2); D = abs(vec1' - vec2);
%! T = inf(n + 2, m + 2); T(3, 3) = D(1, 1);   % two rows and columns of Inf in front
%! for i = 2:n, for j = 2:m
%!   steps = mWeight .* [T(i, j + 1), T(i + 1, j + 1), T(i + 1, j)] + aWeight;
%!   T(i + 2, j + 2) = D(i, j) + min(steps);
%! end, end
%! [minDistance, dtwPath, dtwTable] = pathAlignAlphaBiasGate(vec1, vec2, 1, 1, mWeight, aWeight);
%! assert (minDistance, T(end, end), 1e-12);
%! reached = isfinite(dtwTable);
%! assert (dtwTable(reached), T(3:end, 3:end)(reached), 1e-12);
%! assert (pathAlignAlphaBiasGate(vec1, vec2), pathAlignAlphaGate(vec1, vec2));
%!error <mWeight must have at least 3 elements> pathAlignAlphaBiasGate (1:3, 1:3, 1, 1, [1 1])

%!demo
%! % Extra cost on the skipping steps keeps the path nearer the diagonal.
%! t1 = linspace (0, 1, 45); t2 = linspace (0, 1, 45) .^ 1.6;
%! vec1 = sin (2 * pi * 1.5 * t1) + t1; vec2 = sin (2 * pi * 1.5 * t2) + t2;
%! [~, plainPath] = pathAlignAlphaBiasGate (vec1, vec2);
%! [~, biasPath] = pathAlignAlphaBiasGate (vec1, vec2, 1, 1, [1 1 1], [1 0 1]);
%! clf;
%! imagesc (abs (vec1' - vec2)); axis xy; colorbar; hold on;
%! plot (plainPath(2, :), plainPath(1, :), 'w.-', 'linewidth', 2);
%! plot (biasPath(2, :), biasPath(1, :), 'r.-', 'linewidth', 2);
%! legend ('aWeight [0 0 0]', 'aWeight [1 0 1]', 'location', 'southeast');
%! xlabel ('Frame of vec2'); ylabel ('Frame of vec1');
%! title ('DTW paths with and without step weights');
