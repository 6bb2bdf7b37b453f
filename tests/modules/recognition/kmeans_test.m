% centroidGroupingGate against a plain Lloyd loop from the same start.
rand('seed', 4); randn('seed', 4);

function checkAgainstLloyd(data, start, varargin)
  relErr = @(a, b) max(abs(a(:) - b(:)) ./ max(abs(b(:)), 1e-300));
  [center, hit, distortion] = centroidGroupingGate(data, varargin{:});
  [refCenter, refMember, refDistortion] = recLloyd(data, start, 100);
  assert(size(distortion), size(refDistortion));
  assert(relErr(distortion, refDistortion) < 1e-10, sprintf('distortion off by %g', relErr(distortion, refDistortion)));
  assert(size(center), size(start));
  assert(relErr(center, refCenter) < 1e-10, sprintf('centres off by %g', relErr(center, refCenter)));
  assert(size(hit), [columns(start), columns(data)]);
  assert(all(sum(hit, 1) == 1));
  [~, member] = max(hit, [], 1);
  assert(isequal(member, refMember));
end

% Initial centres given as a matrix, or as a count (the first columns).
data = randn(5, 400);
data(:, 201:end) += 1.5;
start = data(:, 10:16) + 0.1 * randn(5, 7);
copy = data; startCopy = start;
checkAgainstLloyd(data, start, start);
assert(isequal(data, copy) && isequal(start, startCopy));
checkAgainstLloyd(data, data(:, 1:6), 6);
checkAgainstLloyd(data, data(:, 1:2), 2.9);          % a count is truncated
checkAgainstLloyd(data, data(:, 1:3), 3, []);        % [] is the default plotOpt
checkAgainstLloyd(randn(1, 50), [0 1], [0 1]);        % one dimension, row of centres
checkAgainstLloyd(data, data, columns(data));         % as many centres as columns

% Well-separated clusters are found: column j belongs to blob mod(j-1, 4)+1.
blobs = [0 0 0; 50 0 0; 0 50 0; 0 0 50]';
label = mod(0:399, 4) + 1;
points = blobs(:, label) + randn(3, 400);
[center, hit] = centroidGroupingGate(points, 4);
[~, member] = max(hit, [], 1);
assert(isequal(member, label));
for c = 1:4
  assert(norm(center(:, c) - mean(points(:, label == c), 2)) < 1e-9);
  assert(norm(center(:, c) - blobs(:, c)) < 0.5);
end

% A centre that loses every member stays where it was.
[center, hit, distortion] = centroidGroupingGate([0 1 10 11], [0.5 10.5 50]);
assert(center, [0.5 10.5 50]);
assert(hit, [1 1 0 0; 0 0 1 1; 0 0 0 0]);
assert(distortion, [1; 1]);

% Outputs by request; printOpt 1 prints one line per pass.
center = centroidGroupingGate(data, 3);
assert(size(center), [5 3]);
[printed, center, hit, distortion] = evalc('[center, hit, distortion] = centroidGroupingGate(data, 3, 1);');
lines = '';
for i = 1:numel(distortion)
  lines = [lines sprintf("i = %d, distortion = %f\n", i - 1, distortion(i))];
end
assert(printed, lines);
assert(evalc('centroidGroupingGate(data, 3, 2);'), '');
assert(evalc('centroidGroupingGate(data, 3, 1.9);'), lines);

% Refused input.
expectError(@() centroidGroupingGate(data), ["centroidGroupingGate: centroidGroupingGate requires 2 or 3 input arguments.\n" ...
  "Usage: center = centroidGroupingGate(data, centerNum, plotOpt)"], 'exact');
for k = {0, -3, 401, 0.5, NaN, Inf, -Inf, 1e300}
  expectError(@() centroidGroupingGate(data, k{1}), 'centerNum must be a number from 1 to 400');
end
expectError(@() centroidGroupingGate(data, []), 'Initial centres');
expectError(@() centroidGroupingGate(data, zeros(4, 3)), 'Initial centres');
expectError(@() centroidGroupingGate(data(:, 1:3), zeros(5, 4)), 'Initial centres');
expectError(@() centroidGroupingGate(data, int16(3)), 'centerNum');
expectError(@() centroidGroupingGate(data, 3 + 1i), 'centerNum');
expectError(@() centroidGroupingGate(data, {3}), 'centerNum');
expectError(@() centroidGroupingGate(data, true), 'centerNum');
expectError(@() centroidGroupingGate(data, 3, NaN), 'plotOpt');
expectError(@() centroidGroupingGate(data, 3, 'a'), 'plotOpt');
expectError(@() centroidGroupingGate(zeros(2, 0), 1), 'centerNum');
expectError(@() centroidGroupingGate(single(data), 3), 'data');
expectError(@() centroidGroupingGate(sparse(data), 3), 'data');
