% frameSplitGate against buffer(y, n, ov, 'nodelay') cut to whole frames;
% a negative overlap skips samples between frames, as buffer's does.
pkg load signal
randn('seed', 5);
y = randn(1, 103);
cases = [4 2; 4 0; 10 9; 1 0; 7 3; 103 50; 103 0; 3 -2; 5 -1; 2 -40];   % frameSize, overlap
for k = 1:rows(cases)
  n = cases(k, 1); ov = cases(k, 2);
  F = max(0, fix((numel(y) - ov) / (n - ov)));
  if ov >= 0
    ref = buffer(y, n, ov, 'nodelay');
  else
    ref = buffer(y, n, ov);
  end
  got = frameSplitGate(y, n, ov);
  assert(isequal(got, ref(:, 1:F)), 'frameSize %d, overlap %d', n, ov);
  assert(isequal(frameSplitGate(y', n, ov), got));     % a column gives the same frames
end

% Worked examples: 10 samples in frames of 4 sharing 2.
assert(frameSplitGate(0:9, 4, 2), [0 2 4 6; 1 3 5 7; 2 4 6 8; 3 5 7 9]);
assert(frameSplitGate(0:9, 3, -2), [0 5; 1 6; 2 7]);         % gaps of two samples
assert(frameSplitGate([1 2; 3 4; 5 6], 3, 1), [1 5; 3 2; 5 4]);  % column order, one signal
assert(frameSplitGate(0:9, 4.9, 2.9), frameSplitGate(0:9, 4, 2));  % truncated toward zero
% Fewer samples than a frame, and fewer than the overlap: no frame.
assert(size(frameSplitGate(1:3, 4, 2)), [4 0]);
assert(size(frameSplitGate([], 4, 2)), [4 0]);
assert(size(frameSplitGate(1:3, 10, 8)), [10 0]);

% Refused: inputs, message part.
usage = sprintf('frameSplitGate requires 3 input arguments.\nUsage: frameMat = frameSplitGate(y, frameSize, overlap)');
bad = {
  {1:10, 4}, usage
  {1:10, 4, 2, 1}, usage
  {1:10, 4, 4}, 'Overlap must be less than frame size!'
  {1:10, 4, 5}, 'Overlap must be less than frame size!'
  {1:10, 0, -1}, 'frameSize must be a number from 1'
  {1:10, -3, -5}, 'frameSize must be a number from 1'
  {1:10, NaN, 2}, 'frameSize must be a number from 1'
  {1:10, 4, NaN}, 'overlap must be a number from'
  {1:10, 2^31, 0}, 'frameSize must be a number from 1'
  {ones(1, 1e5), 1e4, 1e4 - 1}, 'frame matrix (frameSize x frame count) is too large'
  {ones(1, 1e5), 5e4, 5e4 - 1}, 'frame matrix (frameSize x frame count) is too large'
  {int16(1:10), 4, 2}, 'y must be a real, full double array'
  {1:10, [], 2}, 'frameSize must have at least 1 element'
};
for k = 1:rows(bad)
  expectError(@() frameSplitGate(bad{k, 1}{:}), bad{k, 2});
end
% Large but allowed: every sample a frame start.
assert(size(frameSplitGate(ones(1, 1e5), 100, 99)), [100 99901]);
