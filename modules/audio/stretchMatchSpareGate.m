% STRETCHMATCHSPAREGATE Pitch vector matching: distance of prepared stretched versions of a query.
%   minDist = stretchMatchSpareGate(scaledPitch, lengths, stdPitch)
%   minDist = stretchMatchSpareGate(scaledPitch, lengths, stdPitch, distType)
%   stretchMatchSpareGate(scaledPitch, lengths, stdPitch, distType, distBound)
%   [minDist, minIndex, allDistance] = stretchMatchSpareGate(...)
%
%   Inputs
%     scaledPitch  rows x N matrix, one stretched version of a query pitch vector (semitones)
%                  per column; may be empty (0 x 0).
%     lengths      at least N values, each truncated toward zero: column k uses its first
%                  lengths(k) values, 1 to rows. Those values may not hold NaN.
%     stdPitch     reference pitch vector: all elements, may be empty, no NaN.
%     distType     1 (default, also for []): the version is shifted by the median of its
%                  differences to the reference, distance the mean absolute difference; 2:
%                  shifted by the mean difference, distance the mean squared difference.
%                  Truncated toward zero.
%     distBound    bound per element (default 2147483647, no bound, also for []): a version
%                  whose running sum of differences passes L distBound is abandoned with the
%                  distance 2147483647 / L, L its length.
%
%   Outputs
%     minDist      smallest distance of the versions compared; 2147483647 when none was.
%     minIndex     1-based column of that version (the first of equals); 0 when none was.
%     allDistance  1 x N row, the distance of every version; 2147483647 for one not compared.
%
%   As stretchMatchGate, with the versions prepared by the caller: each is compared with the
%   first lengths(k) values of stdPitch, in column order until the first version longer than the
%   reference. A sixth and seventh input are accepted and ignored. It refuses fewer than three
%   or more than seven inputs, more than three outputs, a length outside 1 .. rows, and a
%   distType other than 1 and 2 ("Unknown distance type"). The inputs are not changed.
%
%   Example:
%     scaledPitch = [60 60 62; 62 62 64; 64 62 0; 0 64 0];   % three versions of 3, 4, 2 values
%     [minDist, minIndex, allDistance] = stretchMatchSpareGate(scaledPitch, [3 4 2], [55 57 59 60])
%     % 0, 1, [0 0.75 0]: version 2 shifted by 4.5 misses by 0.5, 0.5, 1.5, 0.5
%
%   See also stretchMatchGate, contourTrackGate.
