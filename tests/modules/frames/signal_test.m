% neighbourMeanGate, centreSignalGate, sampleMirrorGate and
% crossingCountGate against Octave formulas and worked examples.
randn('seed', 9); rand('seed', 9);

% --- neighbourMeanGate: samples rounded half away from zero (saturating
% at the int limits), inner values intDiv(l, 4) + intDiv(c, 2) + intDiv(r, 4)
% summed without overflow, the ends as rounded.
idiv = @(a, b) fix((a + floor(b / 2) .* (2 * (a > 0) - 1)) / b);
for x = {randn(1, 50) * 3000, [1e10 1e10 1e10 -1e10 -1e10 -1e10], ...
         [2147483647 2147483647 2147483647], [-2^31 -2^31 -2^31 5], (-20:0.5:20)', NaN(1, 4)}
  v = double(int32(x{1}(:)));      % int32() rounds halves away, saturates, NaN to 0
  ref = v;
  ref(2:end - 1) = idiv(v(1:end - 2), 4) + idiv(v(2:end - 1), 2) + idiv(v(3:end), 4);
  got = neighbourMeanGate(x{1});
  assert(isequal(size(got), size(x{1})));
  assert(isequal(got(:), ref));
end
assert(neighbourMeanGate([0 4 8 4 0]), [0 4 6 4 0]);
assert(neighbourMeanGate([4 8 4 8]), [4 6 6 8]);                 % from the old neighbours
assert(neighbourMeanGate([0.5 0 -0.5]), [1 0 -1]);
assert(neighbourMeanGate([1 2; 3 4; 5 6]), [1 3; 3 5; 5 6]);     % across the column boundary
assert(neighbourMeanGate(2^31 * [1 1 1]), [2147483647 2147483648 2147483647]);
assert(size(neighbourMeanGate(zeros(0, 3))), [0 3]);

% --- centreSignalGate: x - mean(x, 1) (long ones in outputs the host makes).
for x = {randn(7, 4) * 100 + 50, randn(1, 6), [1e300 -1e300; 3 4], zeros(0, 2), ...
         randn(30000, 3) * 100 + 50, randn(1, 30000)}
  assert(isequal(centreSignalGate(x{1}), x{1} - mean(x{1}, 1)));   % same sums, same order
end
% a 3-D array keeps its shape; its columns are the vectors along dimension 1
X = randn(200, 50, 2);
flat = reshape(X, 200, []);
assert(isequal(centreSignalGate(X), X - mean(X, 1)));
% Outputs the host makes come from its own functions, never from a caller's
% functions of the same names; with a caller's function named builtin
% (whose results are not taken) they are made the slower way.
function longOutputsHold(flat)
  assert(isequal(centreSignalGate(flat), flat - mean(flat, 1)));
  X = reshape(flat, rows(flat), 2, []);
  assert(isequal(centreSignalGate(X), X - mean(X, 1)));
  assert(isequal(highBoostGate(X), reshape(highBoostGate(flat), size(X))));
  assert(isequal(centreSignalGate(flat(:)'), 0 * flat(:)'));
  assert(isequal(linearRecurrenceGate(1, 1, flat), flat));
end
function writeFunction(folder, name, body)
  fid = fopen(fullfile(folder, [name '.m']), 'w');
  fprintf(fid, 'function varargout = %s(varargin)\n  %s;\nend\n', name, body);
  fclose(fid);
end
shadow = tempname();
mkdir(shadow);
writeFunction(shadow, 'zeros', 'error(''shadowed zeros called'')');
writeFunction(shadow, 'minus', 'error(''shadowed minus called'')');
addpath(shadow);
unwind_protect
  longOutputsHold(flat);
  writeFunction(shadow, 'builtin', 'varargout = {''abc''}');
  rehash();
  longOutputsHold(flat);
unwind_protect_cleanup
  rmpath(shadow);
  confirm_recursive_rmdir(false, 'local');
  rmdir(shadow, 's');
end_unwind_protect
assert(centreSignalGate([1 2; 3 5; 5 11]), [-2 -4; 0 -1; 2 5]);
assert(centreSignalGate(1:5), zeros(1, 5));
assert(centreSignalGate([1 2 3]', 'ignored', {}), [-1 0 1]');

% --- sampleMirrorGate: reversed when sum |x - m| over the second half
% (from n/2, integer division) exceeds that over the first half.
for x = {randn(1, 9), randn(10, 1), [1 2 3; 9 9 9], 5}
  v = x{1}(:); h = floor(numel(v) / 2);
  got = sampleMirrorGate(x{1});
  if sum(abs(v(h + 1:end) - mean(v))) > sum(abs(v(1:h) - mean(v)))
    assert(got(:), flipud(x{1}(:)));
  else
    assert(got, x{1});
  end
  assert(isequal(size(got), size(x{1})));
end
assert(sampleMirrorGate([0 0 0 9]), [9 0 0 0]);
assert(sampleMirrorGate([9 0 0 0]), [9 0 0 0]);
assert(sampleMirrorGate([0 0 1 0 0]), [0 0 1 0 0]);     % odd: the middle counts with the second half
assert(sampleMirrorGate([0 1 0 0 0]), [0 1 0 0 0]);
assert(sampleMirrorGate([0 0 0 1 0]), [0 1 0 0 0]);
assert(sampleMirrorGate([1 0 0 1]), [1 0 0 1]);         % equal halves stay

% --- crossingCountGate: nnz(abs(diff(sign(x(:)))) == 2); tiny values
% whose products would underflow still count.
zc = @(x) nnz(abs(diff(sign(x(:)))) == 2);
for x = {randn(1, 1000), round(randn(40, 5)), randn(1, 200) * 1e-200, [1e-300 -1e-300 1e-300], ...
         [1 -1 0 1 -1], [NaN 1 -1 NaN -1], [Inf -Inf], [], 7}
  assert(crossingCountGate(x{1}), zc(x{1}));
end
assert(crossingCountGate([1 -1 0 1 -1]), 2);

% --- Call forms and refused inputs: function, inputs, message part.
bad = {
  @neighbourMeanGate, {}, 'Usage: vec2 = neighbourMeanGate(vec1)'
  @neighbourMeanGate, {1, 2}, 'Usage: vec2 = neighbourMeanGate(vec1)'
  @neighbourMeanGate, {single(1)}, 'vec1 must be a real, full double array'
  @centreSignalGate, {}, 'centreSignalGate requires one input arguments.'
  @centreSignalGate, {1i}, 'x must be a real, full double array'
  @centreSignalGate, {sparse([1 2])}, 'x must be a real, full double array'
  @sampleMirrorGate, {}, 'Usage: out = sampleMirrorGate(frame)'
  @sampleMirrorGate, {1, 2}, 'Usage: out = sampleMirrorGate(frame)'
  @sampleMirrorGate, {'abc'}, 'frame must be a real, full double array'
  @crossingCountGate, {}, sprintf('crossingCountGate requires 1 input arguments.\nUsage: output = crossingCountGate(wave)')
  @crossingCountGate, {1, 2}, 'Usage: output = crossingCountGate(wave)'
  @crossingCountGate, {true}, 'wave must be a real, full double array'
};
for k = 1:rows(bad)
  expectError(@() bad{k, 1}(bad{k, 2}{:}), bad{k, 3});
end
% The caller's arrays stay as they were.
x = [0 0 0 9]; c = x;
sampleMirrorGate(x); centreSignalGate(x); neighbourMeanGate(x);
assert(isequal(x, c));
