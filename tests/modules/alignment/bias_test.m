% pathAlignAlphaBiasGate (type 1 with step weights).
INF = 2147483647;

%% Default weights, given or not, equal pathAlignAlphaGate on every output.
rand('seed', 8); randn('seed', 8);
for trial = 1:30
  v1 = randn(3, randi([1 14])); v2 = randn(3, randi([1 14]));
  bc = randi([0 2]); ec = randi([0 2]);
  bound = [];
  if mod(trial, 3) == 0, bound = 4 * rand(); end
  [d, p, t] = pathAlignAlphaGate(v1, v2, bc, ec, bound);
  [dw, pw, tw] = pathAlignAlphaBiasGate(v1, v2, bc, ec, [], [], bound);
  assert(isequal(d, dw) && isequal(p, pw) && isequal(t, tw));
  [dw, pw, tw] = pathAlignAlphaBiasGate(v1, v2, bc, ec, [1 1 1], [0 0 0], bound);
  assert(isequal(d, dw) && isequal(p, pw) && isequal(t, tw));
end
[d, p, t] = pathAlignAlphaBiasGate([1 2 3], [1 3]);
assert(d == 0); assert(isequal(p, [1 3; 1 2])); assert(isequal(t, [0 Inf; Inf Inf; Inf 0]));

%% aWeight [c 0 c] adds c for every slanted step of the path.
c = 0.25;
for trial = 1:10
  v1 = randn(2, randi([3 12])); v2 = randn(2, randi([3 12]));
  [d, p] = pathAlignAlphaBiasGate(v1, v2, 1, 0, [1 1 1], [c 0 c]);
  if d >= INF, continue; end
  [ok, slanted] = checkPath(p, [1 1; 2 1; 1 2], columns(v1), columns(v2), true, false);
  assert(ok);
  cells = sub2ind([columns(v1) columns(v2)], p(1, :), p(2, :));
  D = sqrt(sumsq(permute(v1, [2 3 1]) - permute(v2, [3 2 1]), 3));
  assert(abs(d - (sum(D(cells)) + c * slanted)) < 1e-9);
end

%% Weight s goes with step s: 1 from (i-2, j-1), 2 the diagonal, 3 from
%% (i-1, j-2); a cell holds mWeight(s) x its predecessor + aWeight(s) + its
%% distance. Both corners fixed, against every path and along the path
%% returned.
rand('seed', 9); randn('seed', 9);
moves = [2 1; 1 1; 1 2];   % the move of step s
for trial = 1:30
  len1 = randi([2 8]); len2 = 1 + randi([ceil((len1 - 1) / 2), 2 * (len1 - 1)]);
  v1 = randn(2, len1); v2 = randn(2, len2);
  mW = 0.5 + rand(1, 3); aW = rand(1, 3);
  [d, p] = pathAlignAlphaBiasGate(v1, v2, 1, 1, mW, aW);
  best = bruteDtw('full', v1, v2, 1, 1, mW([2 1 3]), aW([2 1 3]));
  assert(abs(d - best) <= 1e-12 * best, 'trial %d: %g, every path %g', trial, d, best);
  D = sqrt(sumsq(permute(v1, [2 3 1]) - permute(v2, [3 2 1]), 3));
  total = D(1, 1);
  for k = 2:columns(p)
    [~, s] = ismember((p(:, k) - p(:, k - 1))', moves, 'rows');
    total = mW(s) * total + aW(s) + D(p(1, k), p(2, k));
  end
  assert(abs(d - total) <= 1e-12 * total, 'trial %d: the path returned totals %g', trial, total);
end

%% Multipliers 0 or below 1 never make an unreachable predecessor cheap:
%% with both corners fixed the path still starts at (1,1).
v1 = [0 9 9 9 0]; v2 = [0 9 9 0];
for w = {[0 0 0], [0.5 0.5 0.5], [0 1 0]}
  [d, p] = pathAlignAlphaBiasGate(v1, v2, 1, 1, w{1}, [1 1 1]);
  assert(d < INF);
  assert(checkPath(p, [1 1; 2 1; 1 2], 5, 4, true, true));
end

%% lowerBound is the seventh input: five or six inputs keep the default.
v1 = [1 2]; v2 = [3 4];
assert(pathAlignAlphaBiasGate(v1, v2, 1, 1, [1 1 1]) == 4);
assert(pathAlignAlphaBiasGate(v1, v2, 1, 1, [1 1 1], [0 0 0]) == 4);
[d, p] = pathAlignAlphaBiasGate(v1, v2, 1, 1, [1 1 1], [0 0 0], 1.5);
assert(d == INF && isempty(p));

%% Weights: the first three elements count; fewer are refused.
assert(pathAlignAlphaBiasGate(v1, v2, 1, 1, [1 1 1 7], [0 0 0 7]') == 4);
expectError(@() pathAlignAlphaBiasGate(v1, v2, 1, 1, [1 1]), 'mWeight must have at least 3 elements.');
expectError(@() pathAlignAlphaBiasGate(v1, v2, 1, 1, [], 0), 'aWeight must have at least 3 elements.');
expectError(@() pathAlignAlphaBiasGate(v1, v2, 1, 1, int16([1 1 1])), 'mWeight must be a real, full double array.');
