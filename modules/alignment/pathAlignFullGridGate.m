% PATHALIGNFULLGRIDGATE Dynamic time warping (DTW) distance, type-1 steps over the whole table.
%   minDistance = pathAlignFullGridGate(vec1, vec2)
%   minDistance = pathAlignFullGridGate(vec1, vec2, beginCorner)
%   minDistance = pathAlignFullGridGate(vec1, vec2, beginCorner, endCorner)
%   [minDistance, dtwPath, dtwTable] = pathAlignFullGridGate(...)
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
%   It refuses vec1 and vec2 with different row counts, an empty sequence, and tables of
%   more than 2^28 cells, with an error. It prints nothing.
%
%   Example:
%     [minDistance, dtwPath] = pathAlignFullGridGate([1 2 3 4], [1 3 4])   % 0, [1 3 4; 1 2 3]
%
%   See also pathAlignAlphaGate, pathAlignBetaGate, pathAlignGammaGate.
