% pathAlignGammaGate (type-3 local paths, no band, no bound): hand cases
% and the corner rules.
INF = 2147483647;

%% vec1 [1 2 3] against vec2 [1 3] with the defaults (start fixed, end free).
[d, p, t] = pathAlignGammaGate([1 2 3], [1 3]);
assert(d == 1); assert(isequal(p, [1 2 3; 1 1 2])); assert(isequal(t, [0 Inf; 1 1; 3 1]));
[d2, p2] = pathAlignGammaGate([1 2 3], [1 3], [], []);
assert(d2 == d && isequal(p2, p));

%% Both corners fixed with fewer frames in vec1: no alignment, nothing written.
[d, p, t] = pathAlignGammaGate([1 2], [1 2 3], 1, 1);
assert(d == INF); assert(isequal(size(p), [2 0])); assert(isequal(t, Inf(2, 3)));

%% One frame in vec2: down the first column, the sum of all distances.
v1 = [1 4 0 2; 0 0 0 0];
[d, p] = pathAlignGammaGate(v1, [1; 0]);
assert(d == 0 + 3 + 1 + 1); assert(isequal(p, [1:4; 1 1 1 1]));

%% beginCorner 2 starts at the first cells but skips the corner test: the
%% unreachable last cell's value comes back, with no path.
[d, p, t] = pathAlignGammaGate([0 0], [0 0 7], 2, 1);
assert(d == INF + 7); assert(isequal(size(p), [2 0])); assert(isequal(t, [0 Inf Inf; 0 0 Inf]));
% beginCorner 0 frees the start: plain distances along the first row.
[d, p, t] = pathAlignGammaGate([5 6], [1 5 6], 0, 1);
assert(d == 0); assert(isequal(p, [1 2; 2 3])); assert(isequal(t(1, :), [4 0 1]));

%% Every frame of vec1 once; vec2 stays or advances by one.
rand('seed', 9);
for trial = 1:20
  v1 = rand(3, randi([1 9])); v2 = rand(3, randi([1 9]));
  [d, p] = pathAlignGammaGate(v1, v2, 1, 0);
  assert(checkPath(p, [1 0; 1 1], columns(v1), columns(v2), true, false));
  assert(columns(p) == columns(v1));
end
