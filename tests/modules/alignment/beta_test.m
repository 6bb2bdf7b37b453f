% pathAlignBetaGate (type-2 local paths in the type-1 band): hand cases,
% ties and the empty results.
INF = 2147483647;

%% Diagonal, vertical and horizontal steps, worked by hand.
[d, p, t] = pathAlignBetaGate([0 0 0 5 5], [0 0 5 5 5]);
assert(d == 0);
assert(isequal(p, [1 2 3 4 4 5; 1 2 2 3 4 5]));
assert(isequal(t, [0 Inf Inf Inf Inf; Inf 0 5 Inf Inf; Inf 0 5 10 Inf; ...
                   Inf Inf 0 0 Inf; Inf Inf Inf Inf 0]));

%% vec1 [1 2 3] against vec2 [1 3]: row 2 of the band is empty and type 2
%% cannot jump it, so there is no alignment.
[d, p, t] = pathAlignBetaGate([1 2 3], [1 3]);
assert(d == INF); assert(isequal(size(p), [2 0])); assert(isequal(t, [0 Inf; Inf Inf; Inf Inf]));

%% Identical sequences: distance 0 along the diagonal (ties take it).
v = randn(3, 7);
[d, p] = pathAlignBetaGate(v, v);
assert(d == 0); assert(isequal(p, [1:7; 1:7]));

%% Paths use only the three steps; the bound and the length test as type 1.
rand('seed', 3);
for trial = 1:20
  v1 = rand(2, randi([2 9])); v2 = rand(2, randi([2 9]));
  [d, p] = pathAlignBetaGate(v1, v2, 0, 0);
  if d < INF
    assert(checkPath(p, [1 1; 1 0; 0 1], columns(v1), columns(v2), false, false));
  else
    assert(isempty(p));
  end
end
[d, p] = pathAlignBetaGate(1:4, [1 2], 1, 1);
assert(d == INF && isempty(p));
[d, p] = pathAlignBetaGate([1 2], [3 4], 1, 1, 1.5);
assert(d == INF && isempty(p));
assert(pathAlignBetaGate([1 2], [3 4], 1, 1, []) == 4);
