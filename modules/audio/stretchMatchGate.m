% STRETCHMATCHGATE Pitch vector matching: distance of a query stretched over a range of ratios.
%   minDist = stretchMatchGate(pitch, stdPitch)
%   minDist = stretchMatchGate(pitch, stdPitch, lowerRatio)
%   minDist = stretchMatchGate(pitch, stdPitch, lowerRatio, upperRatio)
%   minDist = stretchMatchGate(pitch, stdPitch, lowerRatio, upperRatio, resolution)
%   minDist = stretchMatchGate(pitch, stdPitch, lowerRatio, upperRatio, resolution, distType)
%   stretchMatchGate(pitch, stdPitch, lowerRatio, upperRatio, resolution, distType, distBound)
%   [minDist, newPitch, allDistance] = stretchMatchGate(...)
%
%   Inputs
%     pitch        query pitch vector (semitones, for example a hummed tune): all n elements
%                  in column order, at least one, no NaN.
%     stdPitch     reference pitch vector (a song's start): all elements, may be empty, no NaN.
%     lowerRatio   smallest stretch ratio, finite and above 0 (default 0.4, also for []).
%     upperRatio   largest stretch ratio, at least lowerRatio (default 1.5, also for []).
%     resolution   number of ratios, 2 to 1048576, evenly spaced from lowerRatio to upperRatio
%                  (default 88, also for []).
%     distType     1 (default, also for []): the version is shifted by the median of its
%                  differences to the reference, distance the mean absolute difference; 2:
%                  shifted by the mean difference, distance the mean squared difference.
%                  Truncated toward zero.
%     distBound    bound per element (default 2147483647, no bound, also for []): a version
%                  whose running sum of differences passes L distBound is abandoned with the
%                  distance 2147483647 / L.
%
%   Outputs
%     minDist      smallest distance of the versions compared; 2147483647 when none was.
%     newPitch     1 x fix(n r) row, the query stretched to the best ratio r (its length
%                  truncated) and shifted by that version's level shift; 1 x 0 when nothing
%                  was compared.
%     allDistance  1 x resolution row, the distance of every ratio; 2147483647 for a ratio
%                  not compared.
%
%   Version i (ratio r, from lowerRatio up) is the query resampled linearly to L = round(r n)
%   values, both end values kept (lengths of 0 are skipped), and compared with the first L
%   values of stdPitch: the shift fits the query's key to the reference, the stretch its tempo.
%   Versions are compared in order until the first one longer than the reference. It refuses
%   fewer than two or more than seven inputs, more than three outputs, lowerRatio above
%   upperRatio, and a distType other than 1 and 2 ("Unknown distance type").
%
%   Example:
%     q = [60 60 62 62 64 64 65 65];   % a query twice as slow and 5 semitones higher
%     [minDist, newPitch, allDistance] = stretchMatchGate(q, [55 57 59 60], 0.5, 1, 3)
%     % 0, [55 57 59 60], [0 2147483647 2147483647]: ratio 0.5 fits, the others are too long
%     minDist = stretchMatchGate([60 62 64], [55 57 60], 1, 1.5, 2, 2)   % 0.2222
%
%   See also stretchMatchSpareGate, contourTrackGate, pathAlignAlphaGate.
