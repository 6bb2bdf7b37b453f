% Single-frame pitch functions (AMDF, ACF, NSDF) and the high-order
% difference sum, against direct sums.

% Worked cases: frame, module, args, expected.
cases = {
  [1 3 1 3], @lagGapGate,          {3, 1},    [0; 6; 0]
  [1 3 1 3], @lagGapGate,          {3, 2},    [0; 2; 0]
  [1 3 1 3], @lagProductGate,      {3, 1},    [20; 9; 10]
  [1 3 1 3], @lagProductGate,      {3, 1, 1}, [4; -3; 2]
  [1 3 1 3], @lagNormGate,         {3, 1},    [1; 0.6; 1]
  [1 3 1 3], @lagNormGate,         {3, 2},    [1; 0.6; 1]
  [0 0 0 0], @lagNormGate,         {3, 1},    [0; 0; 0]
  [1 3 1 3], @lagGapWholeGate,     {3, 2},    [0; 2; 0]
  [1 3 1 3], @lagProductWholeGate, {3, 1, 0}, [20; 9; 10]
  [1 3 1 3], @lagProductWholeGate, {3, 1},    [4; -3; 2]
  [1 3 1 3], @lagNormWholeGate,    {3, 1},    [1; 0.6; 1]
  % method 2 of the integer AMDF truncates each quotient
  [1 4 2 8 5], @lagGapWholeGate,   {4, 2},    [0; fix(14 / 4); fix(8 / 3); 8 / 2]
  [1 4 2 8 5], @lagGapGate,        {4, 2},    [0; 14 / 4; 8 / 3; 8 / 2]
  % one input: maxShift = n, method 1; the integer ACF removes the integer mean
  [1 2 4],   @lagProductWholeGate, {},        [5; 0; -2]
  [1 2 4],   @lagProductGate,      {},        [21; 10; 4]
  % mean subtraction: the double module the exact mean, the integer module
  % the integer mean truncated toward zero (-56 / 3 gives -18, not -19)
  [1 2 4],      @lagProductGate,      {3, 1, 1}, lagOracle('acf', [1 2 4], 3, 1, true)
  [5 -20 -41],  @lagProductWholeGate, {3, 1, 1}, lagOracle('acf', [5 -20 -41] - fix(-56 / 3), 3, 1)
  % rounding half away from zero before the integer routines
  [0.5 -1.5 2.5], @lagProductWholeGate, {3, 1, 0}, [1 + 4 + 9; -2 - 6; 3]
};
for k = 1:rows(cases)
  [x, fn, extra, want] = cases{k, :};
  got = fn(x, extra{:});
  if ~isequal(size(got), size(want)) || max(abs(got - want)) > 1e-12
    error('case %d (%s): got %s, want %s', k, func2str(fn), mat2str(got'), mat2str(want'));
  end
end

% Random frames against the direct sums, every method.
rand('seed', 3);
x = round((rand(1, 50) - 0.5) * 2000);
pairs = {@lagGapGate, 'amdf'; @lagProductGate, 'acf'; @lagNormGate, 'nsdf'; ...
         @lagGapWholeGate, 'amdf'; @lagNormWholeGate, 'nsdf'};
for p = 1:rows(pairs)
  for method = 1:4
    shift = 20;
    if method == 4, shift = 25; end
    got = pairs{p, 1}(x, shift, method);
    want = lagOracle(pairs{p, 2}, x, shift, method);
    if method == 2 && strcmp(func2str(pairs{p, 1}), 'lagGapWholeGate')
      want = fix(lagOracle('amdf', x, shift, 1) ./ (50 - (0:shift - 1))');
    end
    assert(max(abs(got - want)) <= 1e-9 * max(1, max(abs(want))), ...
           '%s method %d differs from the direct sums', func2str(pairs{p, 1}), method);
  end
end
got = lagProductWholeGate(x, 20, 3, 0);
assert(isequal(got, lagOracle('acf', x, 20, 3)));

% Loud 16-bit frame: the integer ACF is exact beyond the 32-bit range.
loud = repmat([32767 -32768], 1, 320);
got = lagProductWholeGate(loud, 3, 1, 0);
assert(isequal(got, [32767^2 * 320 + 32768^2 * 320; -32767 * 32768 * 639; 32767^2 * 319 + 32768^2 * 319]));

% A matrix is refused (one channel only); maxShift 0 gives 0 x 1.
expectError(@() lagGapGate(reshape(1:12, 3, 4), 4), 'frame must be a vector (one channel)');
assert(isequal(size(lagProductGate(1:5, 0)), [0 1]));
assert(isequal(size(lagNormWholeGate([], 0)), [0 1]));

% The caller's frame stays as it was after mean subtraction.
f = [1 3 1 3];
lagProductGate(f, 3, 1, 1);
lagProductWholeGate(f, 3, 1, 1);
assert(isequal(f, [1 3 1 3]));

% Integer modules warn on frames at or below 1 and still compute.
text = evalc('y = lagGapWholeGate([0.4 0.6 1], 3);');
assert(~isempty(strfind(text, 'Input frame signals are all <= 1! Perhaps you should use wavReadInt.m instead?')));
assert(isequal(y, [0; 1; 1]));
text = evalc('y = lagProductWholeGate([0.4 1 1], 2, 1, 0);');
assert(~isempty(strfind(text, 'Input frame signals are all <=1 in lagProductWholeGate()!')));
text = evalc('y = lagNormWholeGate([1 1], 1);');
assert(~isempty(strfind(text, 'Input frame signals are all <= 1!')));
text = evalc('y = lagNormWholeGate([1 2], 1);');
assert(isempty(text));

% High-order difference sums.
assert(slopeSumGate([1 2 3 4], 1) == 3);
assert(slopeSumGate([1 2 4 7], 1) == 6);
assert(slopeSumGate([1 2 4 7], 2) == 2);
assert(slopeSumGate([1 2 4], 3) == 0);
v = x(1:30);
for order = 1:5
  kernel = (-1) .^ (order:-1:0) .* arrayfun(@(k) nchoosek(order, k), 0:order);
  want = sum(abs(conv(v, fliplr(kernel), 'valid')));
  assert(abs(slopeSumGate(v, order) - want) <= 1e-9 * want, 'slopeSumGate order %d', order);
end
