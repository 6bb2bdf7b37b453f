% pathAlignFullGridGate (type-1 local paths over the whole table).
INF = 2147483647;

%% vec1 [1 2 3] against vec2 [1 3]: the cell off the band is computed too.
[d, p, t] = pathAlignFullGridGate([1 2 3], [1 3]);
assert(d == 0); assert(isequal(p, [1 3; 1 2])); assert(isequal(t, [0 Inf; Inf 1; Inf 0]));

%% A free start fills the whole first row (type 1 stops short of the end).
v1 = zeros(1, 5); v2 = 1:8;
[~, ~, t] = pathAlignFullGridGate(v1, v2, 0, 0);
assert(isequal(t(1, :), 1:8));
[~, ~, t1] = pathAlignAlphaGate(v1, v2, 0, 0);
assert(isequal(t1(1, :), [1:6 Inf Inf]));

%% The length test of type 1 holds.
[d, p, t] = pathAlignFullGridGate(1:4, [1 2]);
assert(d == INF && isempty(p) && isequal(t, Inf(4, 2)));

%% With both corners fixed the band holds every cell that can lie on a path,
%% so distance and path equal those of type 1.
rand('seed', 4);
for trial = 1:30
  v1 = rand(4, randi([1 12])); v2 = rand(4, randi([1 12]));
  [d, p] = pathAlignFullGridGate(v1, v2);
  [d1, p1] = pathAlignAlphaGate(v1, v2);
  assert(d == d1 && isequal(p, p1));
end

%% No bound: a fifth input is refused.
expectError(@() pathAlignFullGridGate(1, 2, 1, 1, 10), ...
            'requires 2~4 input arguments and 0~3 output arguments.');
