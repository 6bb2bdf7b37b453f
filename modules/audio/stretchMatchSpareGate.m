% STRETCHMATCHSPAREGATE Pitch-vector matching over prepared stretched queries.
%
%   minDist = stretchMatchSpareGate(scaledPitch, lengths, stdPitch)
%   minDist = stretchMatchSpareGate(scaledPitch, lengths, stdPitch, distType)
%   stretchMatchSpareGate(scaledPitch, lengths, stdPitch, distType, distBound)
%   [minDist, minIndex, allDistance] = stretchMatchSpareGate(...)
%
%   Traps
%     Unvoiced frames: contourTrackGate's pitch 0 counts here as a pitch of 0 semitones. Drop
%     the zeros (pitch(pitch > 0)) before making the versions, and from stdPitch: zeros left in
%     give large distances, as stretchMatchGate's help measures.
%     minIndex 0 and minDist 2147483647 mean that no version was compared (each was longer
%     than the reference).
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

%!test
%! % each column against its distance by hand: shifted by the median difference, then the
%! % mean absolute difference over its first lengths(k) values
%! ref = 50 + randi(10, 1, 20);
%! V = 60 + randi(10, 15, 3); lengths = [6 12 15];
%! [minDist, minIndex, allDistance] = stretchMatchSpareGate(V, lengths, ref);
%! d = zeros(1, 3);
%! for k = 1:3
%!   gap = ref(1:lengths(k)) - V(1:lengths(k), k)';
%!   d(k) = mean(abs(gap - median(gap)));
%! end
%! assert(allDistance, d, 1e-9);
%! [want, at] = min(d);
%! assert([minDist, minIndex], [want, at], 1e-9);
%! [~, ~, tooLong] = stretchMatchSpareGate(V, lengths, ref(1:10));   % the 12 and 15 not compared
%! assert(tooLong, [d(1), 2147483647, 2147483647], 1e-9);

%!error <lengths must hold numbers from 1 to 3> stretchMatchSpareGate ([1 2 3]', 4, [1 2 3])
%!error <Unknown distance type> stretchMatchSpareGate ([1 2 3]', 3, [1 2 3], 3)
