% PATHALIGNALPHAGATE Dynamic time warping (DTW) distance of two feature sequences, type-1 steps.
%   minDistance = pathAlignAlphaGate(vec1, vec2)
%   minDistance = pathAlignAlphaGate(vec1, vec2, beginCorner)
%   minDistance = pathAlignAlphaGate(vec1, vec2, beginCorner, endCorner)
%   minDistance = pathAlignAlphaGate(vec1, vec2, beginCorner, endCorner, lowerBound)
%   [minDistance, dtwPath, dtwTable] = pathAlignAlphaGate(...)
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
%     lowerBound   the search gives up (no path) once a cell exceeds it; default (or []) none.
%
%   Outputs
%     minDistance  sum of the frame distances along the best path, or 2147483647 when no path
%                  exists (lengths too far apart for the slope limits, the bound exceeded, or
%                  NaN features).
%     dtwPath      2 x n matrix of 1-based cells, row 1 the frame of vec1, row 2 the frame of
%                  vec2, in path order; 2 x 0 when no path exists.
%     dtwTable     len1 x len2 cumulative distances; Inf where a cell is unreachable.
%
%   It refuses vec1 and vec2 with different row counts, an empty sequence, and tables of
%   more than 2^28 cells, with an error. It prints nothing.
%
%   Example:
%     [minDistance, dtwPath] = pathAlignAlphaGate([1 2 3 4], [1 3 4])   % 0, [1 3 4; 1 2 3]
%     pathAlignAlphaGate([1 2 3 4 5 6 7], [1 3])   % 2.1475e+09, that is 2147483647: no path
%
%   See also pathAlignBetaGate, pathAlignGammaGate, pathAlignFullGridGate,
%   pathAlignAlphaBiasGate, gridPathScoreGate.
