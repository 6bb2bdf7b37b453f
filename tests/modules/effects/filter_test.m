% Effect modules against Octave's filter: the multi-tap delay line is
% filter(h, 1, x), the universal comb filter([bl zeros(1,M-1) ff],
% [1 zeros(1,M-1) -fb], x), the lowpass comb filter([zeros(1,M) 1 -a],
% [1 -a zeros(1,M-2) -g], x) for M >= 2 and its difference equation for
% M = 1. A matrix is one signal in column order.
randn('seed', 16); rand('seed', 16);
x = randn(400, 3);                  % three columns: one signal of 1200 samples
xs = x(:);
reshaped = @(v) reshape(v, size(x));

% Multi-tap delay line: taps at the running sums of the steps; a later
% step of 0 puts two taps at one place, their gains add.
taps = {
  1, 1, 'one sample'
  [2 3], [0.5 0.25], 'taps at 2 and 5'
  [3 0 4], [0.5 -1 0.3], 'two taps at one place'
  [1 1 1 1 1], rand(1, 5), 'five neighbouring taps'
  [399 2], [0.9 -0.4], 'echo across the column boundary'
  1500, 1, 'delay beyond the signal'
  [2.9 1.2], [1 1], 'steps truncated toward zero'
};
for k = 1:rows(taps)
  d = fix(taps{k, 1}); g = taps{k, 2};
  h = zeros(1, sum(d) + 1);
  at = cumsum(d);
  for j = 1:numel(d), h(at(j) + 1) += g(j); end
  y = multiEchoGate(x, struct('delay', taps{k, 1}, 'gain', [g 7]));  % extra gains unread
  sameSignal(y, reshaped(filter(h, 1, xs)), taps{k, 3});
end

% Universal comb.
combs = [1 0.7 0.5 -0.3; 2 1 -0.9 0.4; 17 0.2 0.3 1; 401 1 0.5 0.5; 5 0 0 1; 5 1 0 0];
for k = 1:rows(combs)
  M = combs(k, 1); bl = combs(k, 2); fb = combs(k, 3); ff = combs(k, 4);
  y = blendEchoLoopGate(x, struct('delay', M, 'bl', bl, 'fb', fb, 'ff', ff));
  ref = filter([bl zeros(1, M - 1) ff], [1 zeros(1, M - 1) -fb], xs);
  sameSignal(y, reshaped(ref), sprintf('uniComb M=%d', M));
end

% Lowpass comb, M >= 2 by filter, M = 1 by its difference equation.
lpcombs = [2 0.4 0.5; 3 -0.3 0.6; 50 0.5 0.45; 401 0.2 -0.7; 9 0 0.5; 9 0.8 0];
for k = 1:rows(lpcombs)
  M = lpcombs(k, 1); a = lpcombs(k, 2); g = lpcombs(k, 3);
  y = softEchoLoopGate(x, struct('delay', M, 'a', a, 'g', g));
  ref = filter([zeros(1, M) 1 -a], [1 -a zeros(1, M - 2) -g], xs);
  sameSignal(y, reshaped(ref), sprintf('lpComb M=%d', M));
end
for ag = [0.4 0.5; -0.6 0.3]'
  a = ag(1); g = ag(2);
  w = 0; ref = zeros(size(xs));
  for n = 2:numel(xs)
    ref(n) = xs(n - 1) + g * w;        % y[n] = x[n-1] + g w[n-1]
    w = ref(n) + a * w;                % w[n] = y[n] + a w[n-1]
  end
  y = softEchoLoopGate(x, struct('delay', 1.9, 'a', a, 'g', g));
  sameSignal(y, reshaped(ref), 'lpComb M=1');
end

% Worked examples.
assert(multiEchoGate(1:5, struct('delay', 1, 'gain', 1)), [0 1 2 3 4]);
assert(multiEchoGate([1 zeros(1, 6)], struct('delay', [2 3], 'gain', [0.5 0.25])), [0 0 0.5 0 0 0.25 0]);
assert(blendEchoLoopGate([1 zeros(1, 7)], struct('delay', 3, 'bl', 1, 'fb', 0.5, 'ff', 0)), ...
       [1 0 0 0.5 0 0 0.25 0]);
assert(softEchoLoopGate([1 2 3 4]', struct('delay', 2, 'a', 0.9, 'g', 0)), [0 0 1 2]');
% The end of column 1 echoes at the start of column 2.
assert(multiEchoGate([0 0; 0 0; 1 0], struct('delay', 2, 'gain', 1)), [0 0; 0 1; 0 0]);
% An empty signal keeps its shape.
assert(size(blendEchoLoopGate(zeros(0, 3), struct('delay', 2, 'bl', 1, 'fb', 0, 'ff', 0))), [0 3]);
