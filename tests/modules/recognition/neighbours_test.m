% Neighbour and distance modules: exact agreement with plain loops (same
% summation order, ties to the lower column, skipIndex), agreement with the
% statistics package's pdist2, the worked examples and the
% refused input.
warning('off', 'all');  % the package warns that it shadows core functions
pkg load statistics
rand('seed', 5); randn('seed', 5);
relErr = @(a, b) max(abs(a(:) - b(:))) / max(abs(b(:)));

% Exact against plain loops. Small integers give many ties.
tied1 = randi([-2 2], 5, 40); tied2 = randi([-2 2], 5, 70);
real1 = randn(6, 30); real2 = randn(6, 50);
for data = {{tied1, tied2}, {real1, real2}}
  [m1, m2] = deal(data{1}{:});
  for method = 1:2
    root = @(s) s; if method == 2, root = @sqrt; end
    assert(isequal(allPairsGapGate(m1, m2, method), root(recPairSums(m1, m2, method))));
    self = root(recPairSums(m1, m1, method));
    self(1:columns(m1) + 1:end) = 0;
    assert(isequal(allPairsGapGate(m1, method), self));
    % the last two: unfilled rows in every column, also in an output long
    % enough to be made by the host
    for nnCount = [1 4 columns(m2) columns(m2) + 7 columns(m2) + 1000]
      [idx, dist] = closestSamplesGate(m1, m2, method, nnCount);
      [refIdx, refDist] = recNearest(m1, m2, method, nnCount, []);
      assert(isequal(idx, refIdx) && isequal(dist, refDist), sprintf('method %d, %d neighbours', method, nnCount));
      assert(isequal(closestSamplesGate(m1, m2, method, nnCount), idx));
    end
    % skipIndex of any shape; values that name no column are ignored.
    skip = [3 7; 8 0.5; 70 71];
    [idx, dist] = closestSamplesGate(m1, m2, method, 5, skip);
    [refIdx, refDist] = recNearest(m1, m2, method, 5, skip);
    assert(isequal(idx, refIdx) && isequal(dist, refDist));
    assert(!any(ismember(idx(:), [3 7 8 70])));
  end
  assert(isequal(allPairsGapGate(m1, m2), allPairsGapGate(m1, m2, 2)));
  assert(isequal(allPairsGapGate(m1), allPairsGapGate(m1, 2)));
  assert(isequal(allPairsSquaredGapGate(m1, m2), recPairSums(m1, m2, 2)));
  self = recPairSums(m1, m1, 2);
  self(1:columns(m1) + 1:end) = 0;
  assert(isequal(allPairsSquaredGapGate(m1), self));
  assert(isequal(closestSamplesGate(m1, m2), closestSamplesGate(m1, m2, 2, 1)));
end

% The statistics package's pdist2 (rows are vectors there) agrees within
% rounding; its distances, sorted, give the same neighbours (this package
% version has no knnsearch).
X = randn(39, 200); Y = randn(39, 300);
assert(relErr(allPairsGapGate(X, Y), pdist2(X', Y')) < 1e-12);
assert(relErr(allPairsGapGate(X, Y, 1), pdist2(X', Y', 'L1')) < 1e-12);
assert(relErr(allPairsSquaredGapGate(X, Y), pdist2(X', Y', 'sqeuclidean')) < 1e-12);
assert(relErr(allPairsGapGate(X), pdist2(X', X')) < 1e-6);  % its diagonal is not exactly 0
for method = 1:2
  metric = {'L1', 'euclidean'}{method};
  [refDist, refIdx] = sort(pdist2(Y', X', metric));
  [idx, dist] = closestSamplesGate(X, Y, method, 5);
  assert(isequal(idx, refIdx(1:5, :)));
  assert(relErr(dist, refDist(1:5, :)) < 1e-12);
end

% Worked examples.
pair = [0 3; 0 4];
assert(allPairsGapGate(pair, 1), [0 7; 7 0]);
assert(allPairsGapGate(pair, 2), [0 5; 5 0]);
assert(allPairsGapGate(pair, pair(:, 2)), [5; 0]);  % two matrices
assert(allPairsGapGate(pair, 1.9), [0 7; 7 0]);     % 1 x 1: a method, truncated
assert(allPairsGapGate([1 2 4], 1), [0 1 3; 1 0 2; 3 2 0]);
assert(allPairsGapGate([1 2 4], [7 8], 1), [6 7; 5 6; 3 4]);
assert(allPairsSquaredGapGate(pair), [0 25; 25 0]);
% Equal distances: the lower column first.
[idx, dist] = closestSamplesGate([0; 0], [2 1 -1 0.5; 0 0 0 3], 1, 3);
assert(idx, [2; 3; 1]);
assert(dist, [1; 1; 2]);
% Fewer columns than nnCount: 0 and the largest double (its root for L2).
[idx, dist] = closestSamplesGate([0 1], [5 1], 1, 4);
assert(idx, [2 2; 1 1; 0 0; 0 0]);
assert(dist(3:4, :), realmax * ones(2));
[~, dist] = closestSamplesGate([0 1], [5 1], 2, 3);
assert(dist(3, :), sqrt(realmax) * [1 1]);
% skipIndex [2] of three columns with nnCount 2: columns 1 and 3, nearer first.
[idx, dist] = closestSamplesGate([0 10], [1 2 3], 2, 2, 2);
assert(idx, [1 3; 3 1]);
assert(dist, [1 7; 3 9]);
% Distances beyond the int range are ordinary distances.
[idx, dist] = closestSamplesGate(0, [5e4 6e4 7e4 2147483647], 2, 2);
assert(idx, [1; 2]);
assert(dist, [5e4; 6e4]);
[idx, dist] = closestSamplesGate(0, [3e9 2147483647], 1, 1);
assert(idx, 2);
assert(dist, 2147483647);
% [] as an optional input means its default; the inputs stay as they were.
assert(isequal(closestSamplesGate(real1, real2, [], [], []), closestSamplesGate(real1, real2)));
assert(isequal(allPairsGapGate(real1, real2, []), allPairsGapGate(real1, real2)));
% No rows: every distance is 0.
assert(allPairsGapGate(zeros(0, 2), zeros(0, 3)), zeros(2, 3));

% Refused input: call, message, why.
% (Octave drops the final newline of a message.)
closestUsage = sprintf('closestSamplesGate: Usage:\n\t[nnIndex, nnDistance]=closestSamplesGate(mat1, mat2, method, nnCount, skipIndex)');
pairUsage = sprintf(['allPairsGapGate: Usage:\n\tdistMat=allPairsGapGate(mat1, mat2, method)\n\tdistMat=allPairsGapGate(mat1, mat2)\n' ...
                     '\tdistMat=allPairsGapGate(mat, method)\n\tdistMat=allPairsGapGate(mat)']);
squaredUsage = sprintf('allPairsSquaredGapGate: Usage:\n\tdistMat=allPairsSquaredGapGate(mat1, mat2)\n\tdistMat=allPairsSquaredGapGate(mat)');
A = rand(2, 3); B = rand(2, 4);
cases = {
  @() closestSamplesGate(A), closestUsage, 'one input'
  @() closestSamplesGate(A, B, 2, 1, [], 1), closestUsage, 'six inputs'
  @() closestSamplesGate(A, B, 2, 0), 'closestSamplesGate: Error: nnCount (0) is too small!', 'nnCount 0'
  @() closestSamplesGate(A, B, 2, -7.9), 'closestSamplesGate: Error: nnCount (-7) is too small!', 'nnCount truncated'
  @() closestSamplesGate(A, B, 2, NaN), 'nnCount must be a number', 'nnCount NaN'
  @() closestSamplesGate(single(A), B), 'closestSamplesGate: Input MAT1 must be a double real matrix.', 'single mat1'
  @() closestSamplesGate(A, B * 1i), 'closestSamplesGate: Input MAT2 must be a double real matrix.', 'complex mat2'
  @() closestSamplesGate(A, sparse(B)), 'closestSamplesGate: Input MAT2 must be a double real matrix.', 'sparse mat2'
  @() closestSamplesGate(A, ones(2, 2, 2)), 'closestSamplesGate: Input MAT2 must be a double real matrix.', 'three dimensions'
  @() closestSamplesGate(A, B, 3), 'closestSamplesGate: This function only supports L1 and L2 norm!', 'method 3'
  @() closestSamplesGate(A, B, NaN), 'closestSamplesGate: This function only supports L1 and L2 norm!', 'method NaN'
  @() closestSamplesGate(A, rand(3, 4)), 'closestSamplesGate: Matrix sizes mismatch!', 'row counts'
  @() closestSamplesGate(A, B, 2, 1, 1:4), 'closestSamplesGate: Error: The length of skipIndex (4) is greater than or equal to dataNum2 (4)!', 'skipIndex too long'
  @() closestSamplesGate(A, B, 2, 3, [1 2]), 'closestSamplesGate: Error: The length of skipIndex (2) plus nnCount (3) is greater than dataNum2 (4)!', 'too few left'
  @() closestSamplesGate(A, B, 2, 1, int8(1)), 'skipIndex must be a real, full double array', 'int8 skipIndex'
  @() closestSamplesGate(rand(1, 2), rand(1, 3), 2, 1e8), 'nnCount x columns of mat1 is too large', '2e8 cells'
  @() allPairsGapGate(), pairUsage, 'no input'
  @() allPairsGapGate(A, B, 2, 1), pairUsage, 'four inputs'
  @() allPairsGapGate(int16(A)), 'allPairsGapGate: Input MAT1 must be a double real matrix.', 'int16 mat1'
  @() allPairsGapGate(A, int16(B)), 'allPairsGapGate: Input MAT2 must be a double real matrix.', 'int16 mat2 would be read as doubles'
  @() allPairsGapGate(A, B, 0), 'allPairsGapGate: This function only supports L1 and L2 norm!', 'method 0'
  @() allPairsGapGate(A, 3), 'allPairsGapGate: This function only supports L1 and L2 norm!', '1 x 1 second input is the method'
  @() allPairsGapGate(A, rand(3, 2)), 'allPairsGapGate: Matrix sizes mismatch!', 'row counts'
  @() allPairsGapGate(rand(1, 20000)), 'The distance matrix is too large', '20000^2 cells'
  @() allPairsSquaredGapGate(), squaredUsage, 'no input'
  @() allPairsSquaredGapGate(A, B, 1), squaredUsage, 'three inputs'
  @() allPairsSquaredGapGate(A, single(B)), 'allPairsSquaredGapGate: Input MAT2 must be a double real matrix.', 'single mat2 would be read as doubles'
  @() allPairsSquaredGapGate(A, rand(1, 4)), 'allPairsSquaredGapGate: Matrix sizes mismatch!', 'row counts'
};
for k = 1:rows(cases)
  try
    cases{k, 1}();
    error('accepted: %s', cases{k, 3});
  catch err
    assert(!isempty(strfind(err.message, cases{k, 2})), sprintf('%s: got "%s"', cases{k, 3}, err.message));
  end
end
% Too many outputs: module, inputs, outputs, usage text.
for t = {{@allPairsGapGate, {A}, 2, pairUsage}, {@allPairsSquaredGapGate, {A}, 2, squaredUsage}, ...
         {@closestSamplesGate, {A, B}, 3, closestUsage}}
  recTooManyOutputs(t{1}{:});
end
