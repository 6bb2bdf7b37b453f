% middleValueGate and middleSmoothGate against Octave's median and movmedian.
rand('seed', 3); randn('seed', 3);
for n = [1 2 3 10 101 1000]
  x = randn(1, n) * 100;
  assert(middleValueGate(x), median(x), 1e-12);
  assert(middleValueGate(x'), median(x), 1e-12);
  y = round(x);                                   % ties
  assert(middleValueGate(y), median(y), 1e-12);
end
assert(middleValueGate(7), 7);
assert(middleValueGate([1 4 2 3]), 2.5);
expectError(@() middleValueGate(ones(2, 2)), 'Input should be a vector, not a matrix!');
expectError(@() middleValueGate(), 'requires one input arguments.');
expectError(@() middleValueGate(zeros(1, 0)));
x = [5 3 1];
middleValueGate(x);
assert(x, [5 3 1]);                               % input untouched

% Sorted input of a million values: exact, and no quadratic select.
s = 1:1e6;
tic; m = middleValueGate(s); elapsed = toc;
assert(m, median(s));
printf('median of 1e6 sorted values: %.3f s\n', elapsed);

% Median filter: equal to movmedian away from the edges, edges unchanged.
for order = [1 3 5 4 11]
  x = randn(1, 300);
  y = middleSmoothGate(x, order);
  half = floor(order / 2);
  inner = (half + 1):(numel(x) - half);
  ref = zeros(size(inner));
  for k = 1:numel(inner)
    i = inner(k);
    ref(k) = median(x(i - half:i - half + order - 1));
  end
  assert(y(inner), ref, 1e-12);
  assert(y(1:half), x(1:half));
  assert(y(end - half + 1:end), x(end - half + 1:end));
  if mod(order, 2) == 1 && order > 1
    mm = movmedian(x, order);
    assert(y(inner), mm(inner), 1e-12);
  end
end

% Long windows over many ties slide in O(log order) per value: equal to
% movmedian away from the edges (one window further back for an even order).
x = round(randn(1, 20000) * 20) / 4;
for order = [2001 2000]
  y = middleSmoothGate(x, order);
  half = floor(order / 2);
  mm = movmedian(x, [half, order - half - 1]);
  inner = (half + 1):(numel(x) - half);
  assert(y(inner), mm(inner));
  assert(y(1:half), x(1:half));
end
assert(middleSmoothGate([1 9 2 8 3], 3), [1 2 8 3 3]);
m = magic(4);
assert(size(middleSmoothGate(m, 3)), [4 4]);       % shape kept, column-major
assert(middleSmoothGate(m, 3)(:)', middleSmoothGate(m(:)', 3));
assert(middleSmoothGate([1 2], 5), [1 2]);          % window longer than input
expectError(@() middleSmoothGate([1 2 3], 0), 'order');
expectError(@() middleSmoothGate([1 2 3]), 'Usage: output = middleSmoothGate(input, order)');

% NaN against Octave's median: a vector or window holding NaN gives NaN
% (Octave's NaN), infinities are numbers; the first and last floor(order/2)
% values stay as they are, NaN included. Windows kept as a sorted array
% (short) and as a tree (1000 and more), both parities, vectors shorter and
% longer than the window.
assert(isequaln(middleSmoothGate([1 NaN 3 4 5], 3), [1 NaN NaN 4 5]));
assert(num2hex(middleValueGate([1 -NaN 3])), num2hex(median([1 -NaN 3])));
assert(middleValueGate([Inf 1 2]), 2);
for n = [1 2 3 10 101 1000]
  x = round(randn(1, n) * 4) / 2;
  p = rand(1, n);
  x(p > 0.9) = Inf; x(p > 0.8 & p <= 0.9) = -Inf;
  assert(isequaln(middleValueGate(x), median(x)));    % infinities, no NaN
  x(p < 0.1) = NaN;
  assert(isequaln(middleValueGate(x), median(x)));
  assert(isequaln(middleValueGate([x NaN]'), NaN));
end
for order = [1 2 3 4 5 31 32 1000 1001]
  half = floor(order / 2);
  for n = [max(order - 1, 1), 3 * order + 7]
    x = round(randn(1, n) * 4) / 2;
    p = rand(1, n);
    x(p > 0.99) = Inf; x(p > 0.98 & p <= 0.99) = -Inf;
    % NaN at both ends and one inside: windows with and without NaN
    x([1, max(1, round(0.6 * n)), n]) = NaN;
    if order < 100
      x(p < 0.02) = NaN;
    end
    y = middleSmoothGate(x, order);
    ref = x;
    for i = half + 1:n - half
      ref(i) = median(x(i - half:i - half + order - 1));
    end
    assert(isequaln(y, ref), 'order %d, n %d', order, n);
    assert(strcmp(num2hex(y(isnan(ref))), num2hex(ref(isnan(ref)))));   % which NaN, too
  end
end
