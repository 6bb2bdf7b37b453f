% PATHALIGNALPHABIASGATE Dynamic time warping (DTW) distance, type-1 steps with step weights.
%   pathAlignAlphaBiasGate(vec1, vec2)
%   pathAlignAlphaBiasGate(vec1, vec2, beginCorner)
%   pathAlignAlphaBiasGate(vec1, vec2, beginCorner, endCorner)
%   pathAlignAlphaBiasGate(vec1, vec2, beginCorner, endCorner, mWeight)
%   pathAlignAlphaBiasGate(vec1, vec2, beginCorner, endCorner, mWeight, aWeight)
%   pathAlignAlphaBiasGate(vec1, vec2, beginCorner, endCorner, mWeight, aWeight, lowerBound)
%   [minDistance, dtwPath, dtwTable] = pathAlignAlphaBiasGate(...)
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
%     lowerBound   the search gives up (no path) once a cell exceeds it; default (or []) none.
%
%   Outputs
%     minDistance  the weighted total at the end cell, or 2147483647 when no path exists.
%     dtwPath      2 x n matrix of 1-based cells (row 1 in vec1, row 2 in vec2) in path order;
%                  2 x 0 when no path exists.
%     dtwTable     len1 x len2 weighted cumulative values; Inf where a cell is unreachable.
%
%   It refuses weights with fewer than three elements, vec1 and vec2 with different row
%   counts, an empty sequence, and tables of more than 2^28 cells. It prints nothing.
%
%   Example:
%     pathAlignAlphaBiasGate(1:5, [1 3 6], 1, 1, [2 1 1], [0.5 0 0])   % 2.5
%     pathAlignAlphaBiasGate(1:5, [1 3 6])   % 1: the plain sum of distances
%
%   See also pathAlignAlphaGate, pathAlignBetaGate, pathAlignFullGridGate.
