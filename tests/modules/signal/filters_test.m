% Filter, pre-emphasis, echo and resampling modules against Octave's filter
% and the interpolation formula.
rand('seed', 5); randn('seed', 5);
x = randn(300, 3) * 1000;

% linearRecurrenceGate: filter(b, [1 a(2:end)], x) column by column.
coeffs = {
  [1 -0.95], 1, 'pre-emphasis'
  [0.2 0.3 0.2], [1 -0.5 0.25], 'two poles'
  [0.5 0.5], [2 -0.9], 'a(1) is not a divisor'
  1, 1, 'identity'
  randn(1, 7), [1 0.1 -0.2 0.05], 'long numerator'
};
for k = 1:rows(coeffs)
  [b, a, why] = coeffs{k, :};
  got = linearRecurrenceGate(b, a, x);
  want = filter(b, [1 a(2:end)], x);
  err = max(columnError(got, want));
  assert(err < 1e-12, '%s: relative error %g', why, err);
end
assert(isequal(linearRecurrenceGate(1, 1, x), x));
% each column starts from rest: a column gives the same wherever it stands
y = linearRecurrenceGate([1 2], [1 -0.5], [x(:, 2) x(:, 1)]);
assert(isequal(y(:, 1), linearRecurrenceGate([1 2], [1 -0.5], x(:, 2))));
% a row is one signal, as filter has it (not a set of one-sample columns)
assert(isequal(linearRecurrenceGate([1 1], 1, [1 2 3]), [1 3 5]));
w = x(:, 1)';
for k = 1:rows(coeffs)
  [b, a, why] = coeffs{k, :};
  got = linearRecurrenceGate(b, a, w);
  assert(isequal(size(got), size(w)), '%s: a row gives a row', why);
  assert(isequal(got', linearRecurrenceGate(b, a, w')), '%s: a row filters as its column', why);
end

% Long signals (outputs the host makes): against filter, the same samples as
% a short call on their start, and the caller's x untouched.
X = randn(40000, 2) * 1000;
copyX = X;
for k = 1:rows(coeffs)
  [b, a, why] = coeffs{k, :};
  got = linearRecurrenceGate(b, a, X);
  assert(max(columnError(got, filter(b, [1 a(2:end)], X))) < 1e-12, '%s: long columns', why);
  assert(isequal(got(1:500, :), linearRecurrenceGate(b, a, X(1:500, :))), '%s: start of a long column', why);
  row = linearRecurrenceGate(b, a, X(:, 2)');
  assert(isequal(row, got(:, 2)'), '%s: long row', why);
end
first = highBoostGate(X);
assert(isequal(first(1:300), highBoostGate(X(1:300)')'));
again = highBoostGate(-X);
assert(isequal(first, -again) && isequal(X, copyX), 'each call has its own output');

% highBoostGate: one signal over all elements, also across columns.
got = highBoostGate(x);
want = reshape(filter([1 -0.95], 1, x(:)), size(x));
assert(isequal(size(got), size(x)) && max(abs(got(:) - want(:))) <= 1e-12 * max(abs(want(:))));
assert(got(1) == x(1) && got(1, 2) == x(1, 2) - 0.95 * x(end, 1));

% reflectionGate: filter(1, [1 zeros(1, d - 1) -gain], x) for d >= 1.
w = x(:, 1)';
fs = 1000;
for c = {0.001, 0.5; 0.0125, -0.7; 0.2, 0.9; 0.0104, 1}'
  [delay, gain] = c{:};
  d = round(delay * fs);
  got = reflectionGate(w, fs, delay, gain);
  want = filter(1, [1 zeros(1, d - 1) -gain], w(:));
  assert(isequal(size(got), [numel(w) 1]));
  assert(max(abs(got - want)) <= 1e-12 * max(abs(want)), 'delay %g gain %g', delay, gain);
end
assert(isequal(reflectionGate(w, fs, 0.0004, 0.9), w(:)), 'd = 0 returns the wave');
assert(isequal(reflectionGate(w, fs, 0, 0.9), w(:)));
assert(isequal(reflectionGate(w, fs, 0.3, 0.9), w(:)), 'a delay of n samples returns the wave');
assert(isequal(reflectionGate(w, fs, Inf, 0.9), w(:)));
assert(isequal(reflectionGate(w, fs, 0.01, 0), w(:)), 'gain 0');

% rateChangeGate: f*in(k+2) + (1-f)*in(k+1) rounded through single
% precision (halves away from zero), both ends kept.
wave = round(randn(1, 8001) * 8000);
for rates = [8000 16000; 16000 8000; 44100 8000; 8000 11025; 3 7; 8000 8000]'
  got = rateChangeGate(wave', rates(1), rates(2));
  assert(isequal(got, resampleOracle(wave, rates(1), rates(2))), 'rates %d -> %d', rates);
end
assert(isequal(size(rateChangeGate(wave, 8000, 16000)), [1 16001]));
assert(isequal(rateChangeGate([1.4 -2.5 3 7.5]', 8000, 8000), [1 -3 3 8]), 'equal rates: the rounded input as a row');
assert(isequal(rateChangeGate([0 1 2], 8000.7, 8000.2), [0 1 2]), 'rates are truncated');
assert(isequal(size(rateChangeGate([], 8000, 16000)), [1 0]));
% 48701 samples to 44100 Hz: fs2 x (n - 1) leaves 32 bits
assert(numel(rateChangeGate(zeros(1, 48701), 8000, 44100)) == 268459);
% saturated samples stay at the int limit
assert(isequal(rateChangeGate([3e9 3e9 3e9], 1, 2), repmat(2147483647, 1, 5)));
