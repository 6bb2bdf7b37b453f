% PATHALIGNBETAGATE Dynamic time warping (DTW) distance of two feature sequences, type-2 steps.
%   minDistance = pathAlignBetaGate(vec1, vec2)
%   minDistance = pathAlignBetaGate(vec1, vec2, beginCorner)
%   minDistance = pathAlignBetaGate(vec1, vec2, beginCorner, endCorner)
%   minDistance = pathAlignBetaGate(vec1, vec2, beginCorner, endCorner, distBound)
%   [minDistance, dtwPath, dtwTable] = pathAlignBetaGate(...)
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
%     distBound    the search gives up (no path) once a cell exceeds it; default (or []) none.
%
%   Outputs
%     minDistance  sum of the frame distances along the best path, or 2147483647 when no path
%                  exists (lengths too far apart for the band, the bound exceeded, or NaN).
%     dtwPath      2 x n matrix of 1-based cells (row 1 in vec1, row 2 in vec2) in path order;
%                  2 x 0 when no path exists.
%     dtwTable     len1 x len2 cumulative distances; Inf where a cell is unreachable.
%
%   It refuses vec1 and vec2 with different row counts, an empty sequence, and tables of
%   more than 2^28 cells, with an error. It prints nothing.
%
%   Example:
%     [minDistance, dtwPath] = pathAlignBetaGate([1 2 3 4], [1 3 4])   % 1, [1 2 3 4; 1 2 2 3]
%
%   See also pathAlignAlphaGate, pathAlignGammaGate, pathAlignFullGridGate,
%   pathAlignAlphaBiasGate.
