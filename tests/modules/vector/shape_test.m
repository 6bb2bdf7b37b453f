% Modules whose output has the size of x keep every dimension of an N-D x,
% with the values of the same call on x as a matrix (rows x all other
% dimensions): bit for bit equal to that call, and equal to Octave's own
% formula for the job where there is one.
randn('seed', 23); rand('seed', 23);
b = sort(randn(1, 9));
echoes = struct('delay', [1 2], 'gain', [0.5 -0.25]);
comb = struct('delay', 3, 'bl', 1, 'fb', 0.5, 'ff', 0.2);
lowpass = struct('delay', 2, 'a', 0.3, 'g', 0.6);
% One signal in column order: Octave's filter over x(:).
oneSignal = @(bb, aa) @(x) reshape(filter(bb, aa, x(:)), size(x));
function y = median3(x)
  % running median of 3 over x(:), the two end values kept
  y = x;
  if numel(x) > 2
    m = movmedian(x(:), 3);
    y(2:end - 1) = m(2:end - 1);
  end
end

% (module, Octave's formula or [] where the matrix call is the reference,
% tolerance relative to the largest value, why)
cases = {
  @(x) twiceValueGate(x),             @(x) 2 * x,                     0,     'doubled'
  @(x) twiceValueGate(x + 2i * x),    @(x) 2 * (x + 2i * x),          0,     'doubled, complex'
  @(x) centreSignalGate(x),           @(x) x - mean(x, 1),            0,     'less the mean along dimension 1'
  @(x) sortedSlotLookup(x, b),        @(x) lookup(b, x) + 1,          0,     'slot among the boundaries'
  @(x) middleSmoothGate(x, 3),        @median3,                       0,     'running median of 3'
  @(x) middleSmoothGate(x, 4),        [],                             0,     'running median of 4'
  @(x) highBoostGate(x),              oneSignal([1 -0.95], 1),        1e-12, 'pre-emphasis'
  @(x) multiEchoGate(x, echoes),      oneSignal([0 0.5 0 -0.25], 1),  1e-12, 'taps at 1 and 3'
  @(x) blendEchoLoopGate(x, comb),    oneSignal([1 0 0 0.2], [1 0 0 -0.5]),   1e-12, 'universal comb'
  @(x) softEchoLoopGate(x, lowpass),  oneSignal([0 0 1 -0.3], [1 -0.3 -0.6]), 1e-12, 'lowpass comb'
  @(x) neighbourMeanGate(x),          [],                             0,     'three-point average'
  @(x) sampleMirrorGate(x),           [],                             0,     'mirrored frame'
};
% the last two hold 18432 and 42000 values: outputs the host makes
sizes = {[2 3 4], [1 1 5], [3 1 2], [2 3 4 2], [0 3 2], [64 32 9], [300 70 2]};
for s = 1:numel(sizes)
  x = round(randn(sizes{s}) * 1000) / 8;     % exact in the integer modules too
  flat = reshape(x, size(x, 1), []);
  for k = 1:rows(cases)
    [fn, formula, tol, why] = cases{k, :};
    what = sprintf('%s, %s', why, mat2str(sizes{s}));
    y = fn(x);
    assert(isequal(size(y), size(x)), '%s: size %s', what, mat2str(size(y)));
    ref = fn(flat);
    same = isequal(size(ref), size(flat)) && iscomplex(y) == iscomplex(ref) && ...
           isequal(typecast(real(y(:)), 'uint64'), typecast(real(ref(:)), 'uint64')) && ...
           isequal(typecast(imag(y(:)), 'uint64'), typecast(imag(ref(:)), 'uint64'));
    assert(same, '%s: not the values of the matrix call', what);
    if !isempty(formula)
      want = formula(x);
      err = max(abs(y(:) - want(:)));
      assert(isempty(err) || err <= tol * max([1; abs(want(:))]), '%s: off by %g', what, err);
    end
  end
end

% centreSignalGate works along dimension 1 (a 1 x 1 x n array is n one-value
% columns); the others run over all elements as one signal.
assert(isequal(centreSignalGate(reshape(1:5, 1, 1, 5)), zeros(1, 1, 5)));
assert(isequal(neighbourMeanGate(reshape([0 4 8 4 0], 1, 1, 5)), reshape([0 4 6 4 0], 1, 1, 5)));
assert(isequal(sampleMirrorGate(reshape([0 0 0 9], 1, 2, 2)), reshape([9 0 0 0], 1, 2, 2)));
