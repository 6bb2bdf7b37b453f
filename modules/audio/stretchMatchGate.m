% STRETCHMATCHGATE Pitch-vector matching (query by humming) over tempo ratios.
%
%   minDist = stretchMatchGate(pitch, stdPitch)
%   minDist = stretchMatchGate(pitch, stdPitch, lowerRatio)
%   minDist = stretchMatchGate(pitch, stdPitch, lowerRatio, upperRatio)
%   minDist = stretchMatchGate(pitch, stdPitch, lowerRatio, upperRatio, resolution)
%   minDist = stretchMatchGate(pitch, stdPitch, lowerRatio, upperRatio, resolution, distType)
%   stretchMatchGate(pitch, stdPitch, lowerRatio, upperRatio, resolution, distType, distBound)
%   [minDist, newPitch, allDistance] = stretchMatchGate(...)
%
%   Traps
%     Unvoiced frames: contourTrackGate's pitch 0 counts here as a pitch of 0 semitones. Drop
%     the zeros of both vectors first (pitch(pitch > 0)): the tune [60 62 64 65 67] after two
%     zeros, against the same tune 5 semitones lower before four zeros, gives 16; without the
%     zeros, 0.
%     2147483647 means "not compared": a reference shorter than every version gives minDist
%     2147483647 (stretchMatchGate(1:10, 1:3) compares none, the shortest version having 4
%     values); test for it before taking minDist as a distance.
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

%!test
%! % every version against the query resampled by interp1 and shifted by hand
%! q = 60 + randi(10, 1, 12); ref = 50 + randi(10, 1, 30); n = numel(q);
%! r = [0.5 0.75 1 1.25];
%! [minDist, newPitch, allDistance] = stretchMatchGate(q, ref, 0.5, 1.25, 4);
%! [~, ~, allSquared] = stretchMatchGate(q, ref, 0.5, 1.25, 4, 2);
%! d1 = zeros(1, 4); d2 = d1; v = cell(1, 4);
%! for i = 1:4
%!   L = round(r(i) * n);
%!   v{i} = interp1(1:n, q, linspace(1, n, L));
%!   gap = ref(1:L) - v{i};
%!   d1(i) = mean(abs(gap - median(gap)));
%!   d2(i) = mean((gap - mean(gap)) .^ 2);
%! end
%! assert(allDistance, d1, 1e-9);
%! assert(allSquared, d2, 1e-9);
%! [~, best] = min(d1);
%! assert(minDist, d1(best), 1e-9);
%! L = numel(v{best});
%! assert(newPitch, v{best} + median(ref(1:L) - v{best}), 1e-9);

%!error <Unknown distance type> stretchMatchGate ([1 2 3], [1 2 3 4], 1, 1.5, 10, 3)
%!error <lowerRatio must not be above upperRatio> stretchMatchGate ([1 2 3], [1 2 3 4], 2, 1)

%!demo
%! % a tune hummed 1.3 times slower and 4 semitones higher, found in the reference
%! notes = [60 62 64 65 67 65 64 62 60 60];
%! ref = [kron(notes, ones(1, 10)), 62 * ones(1, 40)];     % 10 frames per note, then more
%! query = kron(notes(1:8), ones(1, 13)) + 4 + 0.2 * randn(1, 104);
%! [minDist, newPitch, allDistance] = stretchMatchGate(query, ref);   % ratios 0.4 to 1.5
%! ratio = linspace(0.4, 1.5, 88);
%! compared = allDistance < 2147483647;
%! [~, best] = min(allDistance);
%! clf;
%! subplot(1, 2, 1);
%! plot(1:numel(ref), ref, 'k', 'linewidth', 2, 1:numel(query), query, 'b', ...
%!      1:numel(newPitch), newPitch, 'r', 'linewidth', 1.5);
%! ylim([56 76]);
%! xlabel('Frame'); ylabel('Pitch (semitones)');
%! title('stretchMatchGate: query and best version');
%! legend('reference', 'query', 'best version');
%! subplot(1, 2, 2);
%! plot(ratio(compared), allDistance(compared), 'b.-', ratio(best), minDist, 'ro', ...
%!      'markersize', 10, 'linewidth', 2);
%! xlabel('Stretch ratio (version / query length)');
%! ylabel('Distance (semitones)');
%! title(sprintf('Least distance %.2f at ratio %.3f', minDist, ratio(best)));
