% Matching modules: defaults, the truncated newPitch length, nothing
% compared, the 1-based index, inputs left unchanged, and refused calls.
F = 2147483647;
p = [60 62 61 65 64 63 66 68 67 70];
r = [p 71 69 72 70 73] + 3;

% Defaults: ratios 0.4 to 1.5 in 88 steps, distType 1, no bound.
[m, np, d] = stretchMatchGate(p, r);
[m2, np2, d2] = stretchMatchGate(p, r, 0.4, 1.5, 88, 1, F);
[m3, np3, d3] = stretchMatchGate(p, r, [], [], [], [], []);
assert(isequal(size(d), [1 88]) && isequal({m, np, d}, {m2, np2, d2}, {m3, np3, d3}));
[~, k] = min(d);
assert(m == d(k) && d(k) < F);
% distType is truncated.
assert(isequal(stretchMatchGate(p, r, 0.5, 1.5, 11, 2.7), stretchMatchGate(p, r, 0.5, 1.5, 11, 2)));

% The query stretched to exactly the reference plus 3: ratio 1 at index 6 of
% 0.5:0.1:1.5; shift -3, distance 0 for both types; newPitch is the
% reference's start.
for distType = 1:2
  [m, np, d] = stretchMatchGate(p, r, 0.5, 1.5, 11, distType);
  [~, k] = min(d);
  assert(m == 0 && k == 6 && isequal(np, p + 3));
end

% newPitch's length is truncated while the compared lengths are rounded:
% len 10 at ratio 0.45 compares 5 values and returns 4.
q = refResample(p, 5);
r2 = [q + 3, 0, 0, 0];
[m, np, d] = stretchMatchGate(p, r2, 0.45, 0.55, 2);
assert(m == 0 && d(1) == 0 && d(2) > 0);
assert(isequal(np, refResample(p, 4) + 3));

% A reference shorter than every stretched query: nothing compared, even
% with a bound of 0.
for bound = {F, 0}
  [m, np, d] = stretchMatchGate(p, p(1:3), 0.4, 1.5, 88, 1, bound{1});
  assert(m == F && isequal(size(np), [1 0]) && isequal(d, F * ones(1, 88)));
end
% So too for a ratio range far beyond the reference: no memory is asked for
% versions that are never compared.
[m, np, d] = stretchMatchGate(p, r, 1e8, 2e8, 1000);
assert(m == F && isempty(np) && isequal(d, F * ones(1, 1000)));
% Ratios whose length rounds to 0 are skipped, the others still compared.
[m, np, d] = stretchMatchGate(p, r, 0.01, 1.01, 3);
assert(d(1) == F && d(2) < F && d(3) < F && m == min(d(2:3)));
% A one-value query is stretched to a constant.
[m, np, d] = stretchMatchGate(5, [1 2 3], 1, 3, 3, 2);
assert(isequal(d, [0, 0.5 / 2, 2 / 3]) && m == 0 && isequal(np, 1));

% The spare module: versions as columns, lengths used per column.
scaled = zeros(6, 3);
scaled(1:4, 1) = [1 2 3 5]';
scaled(1:5, 2) = [10 11 12 13 14]';
scaled(1:6, 3) = [5 5 5 5 5 5]';
before = scaled;
[m, idx, d] = stretchMatchSpareGate(scaled, [4 5 6], [20 21 22 23 24 30]);
assert(m == 0 && idx == 2 && d(2) == 0 && d(1) == 0.25 && isequal(size(d), [1 3]));
assert(isequal(scaled, before));                        % shifted in a copy only
assert(isequal(stretchMatchSpareGate(scaled, [4 5 6], 20:25, 1, F, 'ignored', {}), ...
               stretchMatchSpareGate(scaled, [4 5 6], 20:25)));
% Lengths need not ascend: comparison stops at the first version longer
% than the reference.
[m, idx, d] = stretchMatchSpareGate(scaled, [4 6 5], 20:24);
assert(idx == 1 && isequal(d(2:3), [F F]));
% Nothing compared: minIndex 0.
[m, idx, d] = stretchMatchSpareGate(scaled, [4 5 6], 1:3);
assert(m == F && idx == 0 && isequal(d, [F F F]));
[m, idx, d] = stretchMatchSpareGate(zeros(0, 0), [], 1:3);
assert(m == F && idx == 0 && isequal(size(d), [1 0]));
% NaN below a version's used length is never read.
withNaN = scaled; withNaN(6, 1) = NaN;
assert(isequal(stretchMatchSpareGate(withNaN, [4 5 6], 20:25), stretchMatchSpareGate(scaled, [4 5 6], 20:25)));

% Refused calls: call, expected message, why.
usage1 = 'Usage: [minDist, newPitch, allDistance] = stretchMatchGate(pitch, stdPitch, lowerRatio, upperRatio, resolution, distType, distBound)';
usage2 = 'Usage: [minDist, minIndex, allDistance] = stretchMatchSpareGate(scaledPitch, lengths, stdPitch, distType, distBound)';
cases = {
  @() stretchMatchGate(p), usage1, 'one input'
  @() stretchMatchGate(p, r, 1, 1, 2, 1, F, 0), usage1, 'eight inputs'
  @() nthargout(4, @stretchMatchGate, p, r), usage1, 'four outputs'
  @() stretchMatchSpareGate(scaled, [4 5 6]), usage2, 'two inputs'
  @() stretchMatchSpareGate(scaled, [4 5 6], r, 1, F, 0, 0, 0), usage2, 'eight inputs'
  @() nthargout(4, @stretchMatchSpareGate, scaled, [4 5 6], r), usage2, 'four outputs'
  @() stretchMatchGate(p, r, 0.5, 1.5, 1), 'resolution must be a number from 2 to', 'one ratio: no step'
  @() stretchMatchGate(p, r, 0.5, 1.5, 1.9), 'resolution must be a number from 2 to', 'resolution truncated'
  @() stretchMatchGate(p, r, 0.5, 1.5, 1e9), 'resolution must be a number from 2 to', 'absurd count of ratios'
  @() stretchMatchGate(p, r, 0), 'lowerRatio must be a finite number above 0.', 'ratio 0'
  @() stretchMatchGate(p, r, -0.5, 1), 'lowerRatio must be a finite number above 0.', 'negative ratio'
  @() stretchMatchGate(p, r, NaN), 'lowerRatio must be a finite number above 0.', 'NaN ratio'
  @() stretchMatchGate(p, r, 0.5, Inf), 'upperRatio must be a finite number above 0.', 'infinite ratio'
  @() stretchMatchGate(p, r, 1.2, 1.1), 'lowerRatio must not be above upperRatio.', 'ratios reversed'
  @() stretchMatchGate(p, r, [], [], [], 3), 'Unknown distance type', 'distType 3'
  @() stretchMatchGate(p, p(1:2), [], [], [], 0), 'Unknown distance type', 'refused even when nothing is compared'
  @() stretchMatchSpareGate(scaled, [4 5 6], r, NaN), 'Unknown distance type', 'NaN distType'
  @() stretchMatchSpareGate(scaled, [4 5 6], 1:2, 3), 'Unknown distance type', 'spare: nothing compared'
  @() stretchMatchGate([p NaN], r), 'pitch must not contain NaN.', 'NaN in the query'
  @() stretchMatchGate(p, [r NaN]), 'stdPitch must not contain NaN.', 'NaN in the reference'
  @() stretchMatchSpareGate(withNaN, [6 5 6], r), 'scaledPitch must not contain NaN.', 'NaN in a used value'
  @() stretchMatchSpareGate(scaled, [4 5 6], [r NaN]), 'stdPitch must not contain NaN.', 'spare: NaN in the reference'
  @() stretchMatchGate([], r), 'pitch must have at least 1 element.', 'empty query'
  @() stretchMatchGate(p + 1i, r), 'pitch must be a real, full double array.', 'complex query'
  @() stretchMatchGate(p, sparse(r)), 'stdPitch must be a real, full double array.', 'sparse reference'
  @() stretchMatchSpareGate(scaled, [0 5 6], r), 'lengths must hold numbers from 1 to 6.', 'length 0'
  @() stretchMatchSpareGate(scaled, [4 5 7], r), 'lengths must hold numbers from 1 to 6.', 'beyond the room'
  @() stretchMatchSpareGate(scaled, [4 NaN 6], r), 'lengths must hold numbers from 1 to 6.', 'NaN length'
  @() stretchMatchSpareGate(scaled, [4 5], r), 'lengths must have at least 3 elements.', 'fewer lengths than versions'
  @() stretchMatchSpareGate(ones(2, 2, 2), [1 1], r), 'scaledPitch must be a matrix.', 'three dimensions'
};
for k = 1:rows(cases)
  try
    expectError(cases{k, 1}, cases{k, 2});
  catch err
    error('%s: %s', cases{k, 3}, err.message);
  end
end
% Usage texts are whole.
expectError(@() stretchMatchGate(p), ['stretchMatchGate: ' usage1], 'exact');
expectError(@() stretchMatchSpareGate(), ['stretchMatchSpareGate: ' usage2], 'exact');
