% PATHALIGNGAMMAGATE Dynamic time warping (DTW) distance, type-3 steps: each frame of vec1 once.
%   minDistance = pathAlignGammaGate(vec1, vec2)
%   minDistance = pathAlignGammaGate(vec1, vec2, beginCorner)
%   minDistance = pathAlignGammaGate(vec1, vec2, beginCorner, endCorner)
%   [minDistance, dtwPath, dtwTable] = pathAlignGammaGate(...)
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
%   It refuses vec1 and vec2 with different row counts, an empty sequence, and tables of
%   more than 2^28 cells, with an error. It prints nothing.
%
%   Example:
%     [minDistance, dtwPath] = pathAlignGammaGate([1 2 3 4], [1 3 4])   % 1, [1 2 3 4; 1 1 2 3]
%
%   See also pathAlignAlphaGate, pathAlignBetaGate, pathAlignFullGridGate.
