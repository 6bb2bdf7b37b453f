% Argument checks of the warping modules: counts, sequences, corners,
% bounds and sizes. Each row: arguments, expected message part.
modules = {@pathAlignAlphaGate, 5, 'lowerBound'; @pathAlignBetaGate, 5, 'distBound'; ...
           @pathAlignGammaGate, 4, ''; @pathAlignFullGridGate, 4, ''; ...
           @pathAlignAlphaBiasGate, 7, 'lowerBound'};
v = rand(2, 3);
for m = 1:rows(modules)
  fn = modules{m, 1}; most = modules{m, 2};
  name = func2str(fn);
  count = sprintf('requires 2~%d input arguments and 0~3 output arguments.', most);
  expectError(@() fn(v), count);
  expectError(@() fn(), count);
  args = [{v, v}, repmat({1}, 1, most - 1)];
  expectError(@() fn(args{:}), count);
  try
    [a, b, c, d] = fn(v, v);
    error('four outputs accepted by %s', name);
  catch err
    assert(~isempty(strfind(err.message, count)), err.message);
    assert(~isempty(strfind(err.message, ['Usage: [minDistance, dtwPath, dtwTable] = ' name '(vec1, vec2, beginCorner, endCorner'])), err.message);
  end
  cases = {
    {rand(2, 3), rand(3, 3)},        'Feature dimensions of input vectors mismatch!'
    {zeros(2, 0), v},                'One or two of the input vectors is empty!'
    {v, zeros(2, 0)},                'One or two of the input vectors is empty!'
    {[], []},                        'One or two of the input vectors is empty!'
    {int16(v), v},                   'vec1 must be a real, full double array.'
    {single(v), v},                  'vec1 must be a real, full double array.'
    {v, v + 1i},                     'vec2 must be a real, full double array.'
    {v, sparse(v)},                  'vec2 must be a real, full double array.'
    {v, {1, 2}},                     'vec2 must be a real, full double array.'
    {'abc', 'abc'},                  'vec1 must be a real, full double array.'
    {true(2, 3), v},                 'vec1 must be a real, full double array.'
    {v, v, NaN},                     'beginCorner must be a number from'
    {v, v, Inf},                     'beginCorner must be a number from'
    {v, v, 1, 1e10},                 'endCorner must be a number from'
    {v, v, 1, 'a'},                  'endCorner must be a real, full double array.'
    {v, v, true},                    'beginCorner must be a real, full double array.'
    {zeros(0, 20000), zeros(0, 20000)}, 'The table of len1 x len2 cells is too large.'
  };
  for k = 1:rows(cases)
    a = cases{k, 1};
    expectError(@() fn(a{:}), cases{k, 2});
  end
  if ~isempty(modules{m, 3})
    boundAt = most;
    a = {v, v, 1, 1, [], [], []};
    a{boundAt} = 'x';
    expectError(@() fn(a{1:boundAt}), [modules{m, 3} ' must be a real, full double array.']);
    a{boundAt} = {};
    expectError(@() fn(a{1:boundAt}), [modules{m, 3} ' must be a real, full double array.']);
  end
  % Dimension 0 is a valid sequence: every distance is 0.
  [d, p] = fn(zeros(0, 3), zeros(0, 3));
  assert(d == 0 && columns(p) >= 1, name);
end
