% Regression modules: the worked examples, agreement with the closed form
% and with polyfit, the estimate kept between calls until the module is
% cleared, and refused input (which must leave no estimate behind).
randn('seed', 3); rand('seed', 3);
relErr = @(a, b) max(abs(a(:) - b(:))) / max(abs(b(:)));
clear trendCurveGate adaptiveSolverBulk adaptiveSolver adaptiveSolverStep

% Refused calls on fresh modules: inputs, message part, why. None may
% create the estimate, so the fresh examples below must still hold.
x3 = [0 1 2]; y3 = [1 3 5];
refused = {
  @trendCurveGate, {x3, y3}, 'Usage:', 'two inputs'
  @trendCurveGate, {[], y3, 1}, 'x must have at least 1 element', 'empty x'
  @trendCurveGate, {[0 NaN 2], y3, 1}, 'x must not hold NaN or Inf', 'NaN in x'
  @trendCurveGate, {x3, [1 Inf 5], 1}, 'y must not hold NaN or Inf', 'Inf in y'
  @trendCurveGate, {x3, [1 3], 1}, 'y must hold at least as many values as x (3)', 'y shorter than x'
  @trendCurveGate, {x3, y3, -1}, 'order must be a number from 0 to 4095', 'order below 0'
  @trendCurveGate, {x3, y3, NaN}, 'order must be a number', 'order not finite'
  @trendCurveGate, {x3, y3, Inf}, 'order must be a number', 'order not finite'
  @trendCurveGate, {x3, y3, 4096}, 'order must be a number from 0 to 4095', 'state of 4097^2 cells'
  @trendCurveGate, {linspace(-1, 1, 32769), zeros(1, 32769), 4095}, 'Vandermonde matrix of x is too large', '32769 x 4096 cells'
  @trendCurveGate, {[1e200 1], [1 2], 2}, 'x^order exceeds the double range', 'Vandermonde overflows'
  @trendCurveGate, {single(x3), y3, 1}, 'x must be a real, full double array', 'single x'
  @adaptiveSolverBulk, {ones(3, 2)}, 'Usage:', 'one input'
  @adaptiveSolverBulk, {zeros(0, 2), zeros(0, 1)}, 'A must not be empty', 'no rows'
  @adaptiveSolverBulk, {ones(3, 2), ones(2, 1)}, 'B must have as many rows as A (3), not 2', 'B shorter'
  @adaptiveSolverBulk, {ones(3, 2), ones(4, 1)}, 'B must have as many rows as A (3), not 4', 'B longer'
  @adaptiveSolverBulk, {[1 2; NaN 3], [1; 2]}, 'A must not hold NaN or Inf', 'NaN in A'
  @adaptiveSolverBulk, {ones(2, 2), [1; -Inf]}, 'B must not hold NaN or Inf', 'Inf in B'
  @adaptiveSolverBulk, {ones(2, 2), ones(2, 1), 0}, 'lambda must be a finite number above 0', 'lambda 0'
  @adaptiveSolverBulk, {ones(2, 2), ones(2, 1), Inf}, 'lambda must be a finite number above 0', 'lambda Inf'
  @adaptiveSolverBulk, {ones(1, 5000), 1}, 'n x n matrix is too large', '5000^2 cells'
  @adaptiveSolverBulk, {ones(1, 1000), ones(1, 20000)}, 'n x len matrix is too large', '1000 x 20000 cells'
  @adaptiveSolverBulk, {ones(2, 2, 2), ones(2, 1)}, 'A must be a matrix', 'three dimensions'
  @adaptiveSolver, {[1 2], 3, 1, 4}, 'Usage:', 'four inputs'
  @adaptiveSolver, {[], 3}, 'observation must have at least 1 element', 'empty observation'
  @adaptiveSolver, {[1 2], []}, 'targetOutput must have at least 1 element', 'empty target'
  @adaptiveSolver, {[1 NaN], 3}, 'observation must not hold NaN or Inf', 'NaN observation'
  @adaptiveSolver, {[1 2], 3, -0.5}, 'lambda must be a finite number above 0', 'lambda below 0'
  @adaptiveSolver, {[1 2], 3, NaN}, 'lambda must be a finite number above 0', 'lambda NaN'
  @adaptiveSolver, {[1 2], 3, 'a'}, 'lambda must be a real, full double array', 'lambda text'
  @adaptiveSolverStep, {[1 2], Inf}, 'targetOutput must not hold NaN or Inf', 'Inf target'
  @adaptiveSolverStep, {1e6 * ones(1, 4097), 1}, 'n x n matrix is too large', '4097^2 cells'
};
for k = 1:rows(refused)
  try
    refused{k, 1}(refused{k, 2}{:});
    error('accepted: %s', refused{k, 4});
  catch err
    assert(!isempty(strfind(err.message, refused{k, 3})), ...
           sprintf('%s: got "%s"', refused{k, 4}, err.message));
  end
end
clear refused  % a function handle keeps its module from being cleared
% Usage texts in full, for wrong input and output counts.
updateUsage = @(name) sprintf(['%s: Usage:\n\tcomputedOutput=%s(observation, targetOutput)\n' ...
                               '\tcomputedOutput=%s(observation, targetOutput, lambda)'], name, name, name);
expectError(@() adaptiveSolver(1), updateUsage('adaptiveSolver'), 'exact');
expectError(@() adaptiveSolverStep(1, 2, 1, 1), updateUsage('adaptiveSolverStep'), 'exact');
bulkUsage = sprintf('adaptiveSolverBulk: Usage:\n\tX=adaptiveSolverBulk(A, B)\n\tX=adaptiveSolverBulk(A, B, lambda)');
expectError(@() adaptiveSolverBulk(1, 2, 1, 1), bulkUsage, 'exact');
% Too many outputs: module, inputs, outputs, usage text.
for t = {{@trendCurveGate, {x3, y3, 1}, 2, sprintf('trendCurveGate: Usage:\n\tcoef=trendCurveGate(x, y, order)')}, ...
         {@adaptiveSolver, {1, 2}, 2, updateUsage('adaptiveSolver')}, ...
         {@adaptiveSolverStep, {1, 2}, 3, updateUsage('adaptiveSolverStep')}, ...
         {@adaptiveSolverBulk, {1, 2}, 2, bulkUsage}}
  recTooManyOutputs(t{1}{:});
end
clear t  % function handles keep their modules from being cleared

% The first update with a = 1, b = 2: S = 1e6 / (1 + 1e6), P = 2 S, and the
% output equals P (up to the cancellation in S - S a a' S / (1 + g)).
[y, P] = adaptiveSolverStep(1, 2);
assert(abs(P - 2e6 / (1 + 1e6)) < 1e-10);
assert(y, P);

% polyfit of (0, 1), (1, 3), (2, 5) on a fresh module: [2 1] up to the
% prior; a second fit continues: the line through all six points; after
% clear the first fit again gives the fresh result.
fresh = trendCurveGate(x3, y3, 1);
assert(size(fresh), [1 2]);
assert(abs(fresh - [2 1]) < 1e-6);
both = trendCurveGate(x3, [4 3 2], 1);
assert(abs(both - polyfit([x3 x3], [y3 4 3 2], 1)) < 1e-6);
assert(abs(both - [0.5 2.5]) < 1e-6);
clear trendCurveGate
assert(isequal(trendCurveGate(x3, y3, 1), fresh));
% The order is truncated; y may be longer than x (its first values count).
clear trendCurveGate
assert(size(trendCurveGate(x3, [y3 99], 2.7)), [1 3]);

% trendCurveGate agrees with polyfit where the prior is negligible.
xs = linspace(-2, 3, 200);
ys = 0.5 * xs .^ 3 - xs .^ 2 + 4 + 0.1 * randn(size(xs));
clear trendCurveGate
c = trendCurveGate(xs', ys, 3);
assert(relErr(c, polyfit(xs, ys, 3)) < 1e-7, sprintf('off polyfit by %g', relErr(c, polyfit(xs, ys, 3))));

% Recursive least squares against the closed form, forgetting or not; a
% second call continues from the rows of the first.
A = randn(60, 4); B = A * randn(4, 2) + 0.1 * randn(60, 2);
for lambda = {[], 1, 0.97}
  clear adaptiveSolverBulk
  X = adaptiveSolverBulk(A, B, lambda{:});
  l = 1; if !isempty(lambda) && !isempty(lambda{1}), l = lambda{1}; end
  ref = recRlsClosedForm(A, B, l);
  assert(relErr(X, ref) < 1e-7, sprintf('lambda %g: off by %g', l, relErr(X, ref)));
end
clear adaptiveSolverBulk
adaptiveSolverBulk(A(1:25, :), B(1:25, :));
X = adaptiveSolverBulk(A(26:end, :), B(26:end, :));
assert(relErr(X, recRlsClosedForm(A, B, 1)) < 1e-7);

% One row per call: adaptiveSolverStep ends with adaptiveSolverBulk's
% parameters, and adaptiveSolver returns the same outputs (len x 1, only
% the first element set).
clear adaptiveSolverBulk adaptiveSolverStep adaptiveSolver
X = adaptiveSolverBulk(A, B, 0.99);
for i = 1:rows(A)
  [y, P] = adaptiveSolverStep(A(i, :), B(i, :), 0.99);
  z = adaptiveSolver(A(i, :)', B(i, :), 0.99);
  assert(size(P), [4 2]);
  assert(isequal(z, y) && size(y, 2) == 1 && y(2) == 0);
  assert(y(1), A(i, :) * P(:, 1), 1e-12 * max(1, abs(y(1))));
end
assert(isequal(P, X));

% Three updates with observations [1 0], [0 1], [1 1] and targets 1, 2, 3.
clear adaptiveSolverStep
adaptiveSolverStep([1 0], 1); adaptiveSolverStep([0 1], 2);
[~, P] = adaptiveSolverStep([1 1], 3);
assert(abs(P - [1; 2]) < 1e-5);
% A 1 x 3 target gives a 3 x 1 output with zeros after the first element.
clear adaptiveSolver
y = adaptiveSolver([1 2], [1 2 3]);
assert(size(y), [3 1]);
assert(y(2:3), [0; 0]);

% Other sizes than the estimate's are refused by name, and the estimate
% stays as it was: the next call continues it.
clear adaptiveSolver
first = adaptiveSolver([1 2], 3);
expectError(@() adaptiveSolver([1 2 3], 3), ['adaptiveSolver: This call has 3 regressors and 1 target, ' ...
  'but the estimate was started with 2 regressors and 1 target; use "clear adaptiveSolver" to start a new estimate.'], 'exact');
expectError(@() adaptiveSolver([1 2], [3 4]), 'but the estimate was started with 2 regressors and 1 target');
next = adaptiveSolver([0.5 -1], 2);
clear adaptiveSolver
assert(isequal(adaptiveSolver([1 2], 3), first));
assert(isequal(adaptiveSolver([0.5 -1], 2), next));
expectError(@() trendCurveGate(x3, y3, 2), 'This call has 3 regressors and 1 target, but the estimate was started with 4');  % order 3 above
expectError(@() adaptiveSolverBulk(ones(3, 3), ones(3, 1)), 'use "clear adaptiveSolverBulk"');

% clear drops each module's estimate, and only that module's.
clear adaptiveSolver adaptiveSolverStep
a1 = adaptiveSolver([1 2], 3); a2 = adaptiveSolver([2 -1], 1);
s1 = adaptiveSolverStep([1 2], 3);
clear adaptiveSolver
assert(isequal(adaptiveSolver([1 2], 3), a1));
assert(isequal(adaptiveSolver([2 -1], 1), a2));
assert(!isequal(adaptiveSolverStep([1 2], 3), s1));
clear adaptiveSolverBulk
b1 = adaptiveSolverBulk([1 0; 0 1], [1; 2]);
clear adaptiveSolverBulk
assert(isequal(adaptiveSolverBulk([1 0; 0 1], [1; 2]), b1));

% x far from 0 (years 1950-2020, order 2, the README's data): centred and
% scaled, the fit lands on polyfit's.
randn('seed', 1);
x = 1950:2020;
y = 14 + 0.03 * (x - 1985) + 0.002 * (x - 1985) .^ 2 + 0.1 * randn(size(x));
z = (x - mean(x)) / std(x);
clear trendCurveGate
assert(trendCurveGate(z, y, 2), polyfit(z, y, 2), 1e-6);
