% normBallGate: the worked cases, the sort-based projection and Octave's qp
% as references, argument checks and refused inputs.
randn('seed', 15); rand('seed', 15);

function withOutputs(nout, args)
  % Plain assignments, so a missing output is an error.
  switch nout
    case 1, x = normBallGate(args{:});
    case 2, [x, c] = normBallGate(args{:});
    case 3, [x, c, e] = normBallGate(args{:});
  end
end

% Worked cases: b, tau, expected x, expected count, why.
cases = {
  [3 1], 2, [2 0], 2, 'threshold 1 after one extraction; the second stops'
  [0.5 0.25], 1, [0.5 0.25], 0, 'sum within tau: unchanged, no search'
  [1 -5], 0.5, [1 -5], 0, 'sum -4 within tau: unchanged, negative kept'
  [1 -5], 0, [0 0], 0, 'tau 0: all zeros'
  [4; -1; 2], 3, [2.5; 0; 0.5], 3, 'a column; the negative entry goes to 0'
  [5 5 5], 3, [1 1 1], 3, 'ties: every entry active'
};
for k = 1:rows(cases)
  [x, count] = normBallGate(cases{k, 1}, cases{k, 2});
  assert(max(abs(x(:) - cases{k, 3}(:))) < 1e-15 && isequal(size(x), size(cases{k, 3})), cases{k, 5});
  assert(count == cases{k, 4}, cases{k, 5});
  [xd, countd] = normBallGate(cases{k, 1}, ones(size(cases{k, 1})), cases{k, 2});
  assert(isequal(xd, x) && countd == count, ['unit weights: ' cases{k, 5}]);
  assert(isequal(normBallGate(cases{k, 1}, [], cases{k, 2}), x), ['[] weights: ' cases{k, 5}]);
end

% Random vectors of several lengths, unweighted and weighted, against the
% sort-based projection (to rounding) and, where the sum exceeds tau, qp.
for n = [1 2 3 10 57 200]
  for weighted = [false true]
    b = 3 * randn(n, 1) + 1;
    if weighted, d = 0.2 + 2 * rand(n, 1); else, d = ones(n, 1); end
    tau = 0.2 * sum(abs(b)) + 0.1;
    if weighted, [x, count] = normBallGate(b, d, tau); else, [x, count] = normBallGate(b, tau); end
    ref = recOneNormProjection(b, tau, d);
    assert(max(abs(x - ref)) <= 1e-12 * max(1, max(abs(b))), sprintf('sort-based, n = %d', n));
    if sum(d .* b) > tau
      [q, ~, info] = qp(b, eye(n), -b, [], [], zeros(n, 1), [], [], d', tau);
      assert(info.info, 0);
      assert(max(abs(x - q)) < 1e-8, sprintf('qp, n = %d, off by %g', n, max(abs(x - q))));
      assert(abs(d' * x - tau) < 1e-12 * tau * n);
      % Extractions: the entries kept, and one more to stop (unless all are kept).
      assert(count, min(nnz(x) + 1, n));
    else
      assert(isequal(x, b) && count == 0);
    end
  end
end

% A row stays a row; a vector inside the ball, negatives included, comes back
% unchanged; the caller's arrays are not touched.
b = [-2 0.5 -0.25 1]; d = [1 2 3 4]; bCopy = b; dCopy = d;
assert(isequal(normBallGate(b, 5), b));
assert(isequal(normBallGate(b, d, 5), b));
x = normBallGate(b, d, 0.5);
assert(size(x), [1 4]);
assert(x, recOneNormProjection(b, 0.5, d), 1e-15);
assert(isequal(b, bCopy) && isequal(d, dCopy));

% Empty b: a 0 x 0 result and a warning, whatever else is given.
lastwarn('');
x = normBallGate([], -1);
assert(isequal(size(x), [0 0]) && strcmp(lastwarn(), 'Returning empty projection.'));
x = normBallGate(zeros(1, 0), 'text', NaN);
assert(isequal(size(x), [0 0]));
% ... and only the first output exists.
expectError(@() withOutputs(2, {[], 1}), 'element number 2 undefined');

% No inputs and no outputs: nothing happens.
normBallGate();

% Refused calls: arguments, expected message, why.
msgB = 'normBallGate: Parameter ''b'' has to be a double vector.';
msgD = 'normBallGate: Parameter ''d'' has to be a double vector.';
msgTau = 'normBallGate: Parameter ''tau'' has to be a non-negative scalar.';
msgFiniteB = 'normBallGate: Parameter ''b'' must not hold NaN or Inf.';
bad = {
  {1}, 'normBallGate: Two or three input arguments required.', 'one input'
  {1, 2, 3, 4}, 'normBallGate: Two or three input arguments required.', 'four inputs'
  {ones(2), 1}, msgB, 'a matrix'
  {ones(1, 2, 2), 1}, msgB, 'three dimensions'
  {single([1 2]), 1}, msgB, 'single'
  {int8([1 2]), 1}, msgB, 'integer class'
  {sparse([1 0 2]), 1}, msgB, 'sparse (would be written past its copy)'
  {[1 2i], 1}, msgB, 'complex (imaginary part would come back untouched)'
  {'ab', 1}, msgB, 'text'
  {[1; NaN], 1}, msgFiniteB, 'NaN in b (came back as zeros)'
  {[1; NaN], [1; 1], 1}, msgFiniteB, 'NaN in b, weighted'
  {[Inf 1], 1}, msgFiniteB, 'Inf in b (came back unchanged, outside the ball)'
  {[-Inf 1], 1}, msgFiniteB, '-Inf in b'
  {[1 2], ones(2), 1}, msgD, 'matrix weights'
  {[1 2], sparse([1 1]), 1}, msgD, 'sparse weights'
  {[1 2], [1 1i], 1}, msgD, 'complex weights'
  {[1 2], [1 1 1], 1}, 'normBallGate: Parameters ''b'' and ''d'' have to be of equal length.', 'lengths differ'
  {[1 2], [1 0], 1}, 'normBallGate: Parameter ''d'' has to be positive.', 'a zero weight'
  {[1 2], [1 -1], 1}, 'normBallGate: Parameter ''d'' has to be positive.', 'a negative weight'
  {[1 2], [1 NaN], 1}, 'normBallGate: Parameter ''d'' has to be positive.', 'a NaN weight'
  {[1 2], [Inf 1], 1}, 'normBallGate: Parameter ''d'' must not hold NaN or Inf.', 'an infinite weight (gave zeros)'
  {[1 2], -1}, msgTau, 'negative tau'
  {[1 2], NaN}, msgTau, 'NaN tau'
  {[1 2], [1 2]}, msgTau, 'two values'
  {[1 2], []}, msgTau, 'no value'
  {[1 2], single(1)}, msgTau, 'single tau'
  {[1 2], 1i}, msgTau, 'complex tau'
  {[1 2], [1 1], -1}, msgTau, 'negative tau, weighted'
};
for k = 1:rows(bad)
  expectError(@() normBallGate(bad{k, 1}{:}), bad{k, 2}, 'exact');
end
expectError(@() withOutputs(1, {}), 'normBallGate: No output arguments expected.', 'exact');
expectError(@() withOutputs(3, {[1 2], 1}), 'normBallGate: Too many output arguments.', 'exact');

% Infinite tau holds everything.
assert(isequal(normBallGate([1e300 1e300], Inf), [1e300 1e300]));
