% gradientHistogramGate: bit for bit against the Octave reference written
% from the definition, sizes, properties of the blocks, checks and refusals.
rand('seed', 30); randn('seed', 30);

function twoOutputs(varargin)
  [a, b] = gradientHistogramGate(varargin{:});
end

% Reference agreement: image, params ([] for the defaults), why.
cases = {
  255 * rand(128, 64), [], 'grey, defaults, 16 x 8 cells'
  rand(37, 53), [7 5.5 3 1 0.3], 'odd sizes, fractional cell, signed range'
  rand(40, 24, 3), [9 8 2 0 0.2], 'colour'
  100 * rand(33, 47, 3), [12 4 2 1.7 0.15], 'colour, signed range (flag truncates to 1)'
  rand(20, 30), [9.9 0.8 2.5 0 0.2], 'cell below 1; bins and block truncated'
  round(3 * rand(50, 50)), [9 6 3 0 0.2], 'integer image: zero neighbours and ties'
  randn(2, 2), [4 1 1 0 0.2], 'smallest image'
  cat(3, zeros(9, 11), rand(9, 11), 2 * ones(9, 11)), [5 3 2 0 0.5], 'one plane empty'
  rand(12, 10), [1 4 2 0 0.2], 'one bin'
};
for k = 1:rows(cases)
  if isempty(cases{k, 2})
    h = gradientHistogramGate(cases{k, 1});
    ref = recHogReference(cases{k, 1});
  else
    h = gradientHistogramGate(cases{k, 1}, cases{k, 2});
    ref = recHogReference(cases{k, 1}, cases{k, 2});
  end
  assert(isequal(h, ref), sprintf('%s: off by %g', cases{k, 3}, max(abs(h - ref))));
end

% Lengths: image size, params, length.
lengths = {
  [128 64], [9 8 2 0 0.2], 3780            % 16 x 8 cells, 15 x 7 blocks
  [16 16], [9 8 2 0 0.2], 36               % exactly one block
  [8 8], [9 8 2 0 0.2], 0                  % one cell: no block
  [16 16], [9 8 0.5 0 0.2], 0              % block size truncates to 0
  [3 100], [9 8 2 0 0.2], 0                % no cell down the rows: factors -1 and 11
  [3 3], [9 8 2 0 0.2], 0                  % two negative factors do not make a block
  [24 40 3], [6 8 3 0 0.2], 6 * 9 * 1 * 3  % colour: 3 x 5 cells
};
for k = 1:rows(lengths)
  h = gradientHistogramGate(rand(lengths{k, 1}), lengths{k, 2});
  assert(size(h), [lengths{k, 3} 1]);
end
% The length as the README gives it, over sizes and parameters around the
% cell and block edges (halves of a cell round down).
function n = documentedLength(rows, cols, p)
  B = fix(p(1)); K = fix(p(3));
  R = ceil(rows / p(2) - 0.5); C = ceil(cols / p(2) - 0.5);
  n = B * K^2 * max(0, R - K + 1) * max(0, C - K + 1);
end
for p = {[9 8 2 0 0.2], [4.7 5.5 3 0 0.2], [9 4 1 1 0.2], [2 6 2.9 0 0.2], [3 3 4 0 0.2]}
  for sz = [2 2; 11 12; 12 13; 20 4; 28 60; 33 47]'
    h = gradientHistogramGate(rand(sz'), p{1});
    assert(size(h), [documentedLength(sz(1), sz(2), p{1}) 1]);
  end
end
img = rand(16, 16);
assert(isequal(gradientHistogramGate(img, []), gradientHistogramGate(img, [9 8 2 0 0.2])));
assert(isequal(size(gradientHistogramGate(rand(16, 16), [9 8 2 0 0.2], 'ignored')), [36 1]));

% A zero image gives zeros; a constant one has gradients on its border.
assert(all(gradientHistogramGate(zeros(64, 64)) == 0));
assert(any(gradientHistogramGate(5 * ones(64, 64)) > 0));
% Interior blocks of a constant image hold no gradient: zeros after blocks
% that did (64 x 64: 7 x 7 blocks, the middle one has no border cell).
h = reshape(gradientHistogramGate(5 * ones(64, 64)), 36, 7, 7);
assert(all(all(h(:, 2:6, 2:6) == 0)) && any(h(:, 1, 1) > 0));

% Every block has unit norm (to single precision) or is all zero; before
% the second normalisation nothing exceeded the clip value, so with a tiny
% clip every non-zero value of a block is the same.
img = rand(48, 40, 3);
blocks = reshape(gradientHistogramGate(img), 36, []);
norms = sqrt(sum(blocks .^ 2));
assert(all(abs(norms - 1) < 1e-6 | norms == 0));
blocks = reshape(gradientHistogramGate(img, [9 8 2 0 1e-9]), 36, []);
for b = 1:columns(blocks)
  v = blocks(blocks(:, b) > 0, b);
  assert(max(v) - min(v) < 1e-6 && abs(v(1) - 1 / sqrt(numel(v))) < 1e-6);
end
% A clip at 1 or above never acts: the result is the first normalisation,
% normalised again.
single1 = gradientHistogramGate(img, [9 8 2 0 1]);
assert(isequal(single1, gradientHistogramGate(img, [9 8 2 0 50])));
assert(max(gradientHistogramGate(img)) < max(single1));

% Intensity scale: a power of two leaves every value as it was; other
% factors change only roundings.
img = rand(40, 56);
h = gradientHistogramGate(img);
assert(isequal(gradientHistogramGate(img * 8), h));
assert(max(abs(gradientHistogramGate(img * 3.7) - h)) < 1e-5);

% Mirror image: columns flipped turns angle t into pi - t, so bin b becomes
% bin 8 - b (unsigned range), and block and cell columns run backwards.
h = reshape(gradientHistogramGate(img), 9, 2, 2, 4, 6);   % bins, cell col, cell row, r, c
m = reshape(gradientHistogramGate(fliplr(img)), 9, 2, 2, 4, 6);
assert(max(abs(flip(flip(flip(m, 1), 2), 5)(:) - h(:))) < 1e-6);

% Colour: the strongest plane wins, ties keep the earlier one. A negated
% plane has the same magnitudes and the opposite angle.
a = rand(24, 24); signedParams = [9 8 2 1 0.2];
assert(isequal(gradientHistogramGate(cat(3, a, -a, -a), signedParams), gradientHistogramGate(a, signedParams)));
assert(isequal(gradientHistogramGate(cat(3, -a, a, a), signedParams), gradientHistogramGate(-a, signedParams)));
assert(!isequal(gradientHistogramGate(a, signedParams), gradientHistogramGate(-a, signedParams)));
assert(isequal(gradientHistogramGate(cat(3, a, 2 * a, -a)), gradientHistogramGate(2 * a)));

% A NaN pixel stays within the histogram (its blocks come out as zeros).
img = rand(32, 32); img(5, 7) = NaN;
h = gradientHistogramGate(img);
assert(size(h), [324 1]);
assert(!any(isnan(h)));

% Refused calls: arguments, message, why.
bad = {
  {}, 'No Image -> No HoG', 'no image'
  {single(rand(16))}, 'Matrix is not of type double', 'single image'
  {uint8(rand(16))}, 'Matrix is not of type double', 'integer image'
  {'text'}, 'Matrix is not of type double', 'text image'
  {sparse(rand(16))}, 'Image must be real and full', 'sparse image (data holds only the non-zeros)'
  {complex(rand(16), 1)}, 'Image must be real and full', 'complex image'
  {rand(16, 16, 2)}, 'Image must be rows x cols (grey) or rows x cols x 3 (colour)', 'two planes'
  {rand(16, 16, 3, 2)}, 'Image must be rows x cols (grey) or rows x cols x 3 (colour)', 'four dimensions'
  {rand(1, 16)}, 'Image must have at least 2 rows and 2 columns', 'one row'
  {rand(16, 1, 3)}, 'Image must have at least 2 rows and 2 columns', 'one column'
  {zeros(0, 3)}, 'Image must have at least 2 rows and 2 columns', 'empty'
  {rand(16), [9 8 2 0]}, 'params must have at least 5 elements', 'four parameters'
  {rand(16), single([9 8 2 0 0.2])}, 'params must be a real, full double array', 'single parameters'
  {rand(16), [0 8 2 0 0.2]}, 'Number of orientation bins must be positive', 'no bins'
  {rand(16), [0.9 8 2 0 0.2]}, 'Number of orientation bins must be positive', 'bins truncate to 0'
  {rand(16), [NaN 8 2 0 0.2]}, 'Number of orientation bins must be positive', 'NaN bins'
  {rand(16), [9 0 2 0 0.2]}, 'Cell size must be positive', 'cell 0'
  {rand(16), [9 -1 2 0 0.2]}, 'Cell size must be positive', 'negative cell'
  {rand(16), [9 8 0 0 0.2]}, 'Block size must be positive', 'block 0'
  {rand(16), [9 8 2 NaN 0.2]}, 'HoG parameters must be finite', 'NaN flag'
  {rand(16), [9 8 2 0 Inf]}, 'HoG parameters must be finite', 'infinite clip'
  {rand(16), [Inf 8 2 0 0.2]}, 'HoG parameters must be finite', 'infinite bins'
  {rand(16), [9 8 Inf 0 0.2]}, 'HoG parameters must be finite', 'infinite block'
  {rand(16), [1e9 8 2 0 0.2]}, 'too large', 'a billion bins'
  {rand(1000), [9 1e-3 2 0 0.2]}, 'too large', 'a million cells per direction'
  {rand(400), [9 1 200 0 0.2]}, 'too large', 'descriptor of 9 x 200 x 200 x 201 x 201'
};
for k = 1:rows(bad)
  expectError(@() gradientHistogramGate(bad{k, 1}{:}), bad{k, 2});
end
expectError(@() twoOutputs(rand(16)), 'gradientHistogramGate: Too many output arguments', 'exact');
% Parameters far beyond any image are no block rather than an overflow.
assert(isequal(size(gradientHistogramGate(rand(16), [9 8 1e300 0 0.2])), [0 1]));
