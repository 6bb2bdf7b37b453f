% pathAlignAlphaGate (type-1 local paths): hand cases and the edges of the
% length test, the band, the corners and the bound.
INF = 2147483647;

%% Hand case: vec1 [1 2 3] against vec2 [1 3]. Row 2 of the band is empty,
%% so the path jumps two rows: (1,1) -> (3,2).
[d, p, t] = pathAlignAlphaGate([1 2 3], [1 3]);
assert(d == 0); assert(isequal(p, [1 3; 1 2])); assert(isequal(t, [0 Inf; Inf Inf; Inf 0]));

%% One frame against one frame: their Euclidean distance.
[d, p, t] = pathAlignAlphaGate([1; 2; 2], [4; 6; 2]);
assert(d == 5); assert(isequal(p, [1; 1])); assert(t == 5);

%% Length test: len1 = 3, len2 = 2 passes (ratio 2); len1 = 4, len2 = 2 does
%% not, and the table shows no unwritten cell.
[d, p, t] = pathAlignAlphaGate(1:4, [1 4]);
assert(d == INF); assert(isequal(size(p), [2 0])); assert(isequal(t, Inf(4, 2)));
[d, p] = pathAlignAlphaGate(1:4, 1);
assert(d == INF); assert(isequal(size(p), [2 0]));
% len1 = 1 with len2 > 1 fails only with both corners fixed.
assert(pathAlignAlphaGate(5, [1 5 9]) == INF);
[d, p] = pathAlignAlphaGate(5, [1 5 9], 0, 1);
assert(d == 4); assert(isequal(p, [1; 3]));
[d, p] = pathAlignAlphaGate(5, [1 5 9], 1, 0);
assert(d == 4); assert(isequal(p, [1; 1]));
[d, p] = pathAlignAlphaGate(5, [1 5 9], 0, 0);
assert(d == 0); assert(isequal(p, [1; 2]));

%% len1 = 2, len2 = 6: no alignment with both corners fixed, one with either free.
v1 = [0 5]; v2 = [0 1 2 3 4 5];
[d, p, t] = pathAlignAlphaGate(v1, v2);
assert(d == INF); assert(isequal(size(p), [2 0])); assert(all(isinf(t(:))));
[d, p] = pathAlignAlphaGate(v1, v2, 0, 1);
assert(d == 3); assert(isequal(p, [1 2; 4 6]));
[d, p] = pathAlignAlphaGate(v1, v2, 1, 0);
assert(d == 3); assert(isequal(p, [1 2; 1 3]));

%% Free start: the first row holds plain distances for columns
%% 1 .. len2 - ceil((len1 - 1) / 2) and Inf beyond; any value but 1 frees it.
v1 = [0 0 0 0 0]; v2 = 1:8;
for bc = [0 2 -1]
  [~, ~, t] = pathAlignAlphaGate(v1, v2, bc, 0);
  assert(isequal(t(1, :), [1:6 Inf Inf]));
end
[~, ~, t] = pathAlignAlphaGate(v1, v2, 1, 0);
assert(isequal(t(1, :), [1 Inf(1, 7)]));

%% Free end: the first smallest cell of the last row.
[d, p, t] = pathAlignAlphaGate([0 0 0], [0 0 0 0], 1, 0);
assert(d == 0); assert(isequal(p, [1 3; 1 2])); assert(isequal(t(3, :), [Inf 0 0 0]));

%% Dimension 0: every distance is 0; equal candidates take the diagonal.
[d, p, t] = pathAlignAlphaGate(zeros(0, 4), zeros(0, 4));
assert(d == 0); assert(isequal(p, [1:4; 1:4]));
assert(isequal(isinf(t), logical([0 1 1 1; 1 0 0 1; 1 0 0 1; 1 1 1 0])));

%% Bound: one computed cell above it gives up, with an empty path; Inf and
%% NaN never trigger it; [] means the default.
v1 = [0 1 2 3]; v2 = [0 1.5 3];
[d0, p0] = pathAlignAlphaGate(v1, v2);
[rd, rp] = refDtw('type1', v1, v2, 1, 1);
assert(d0 == rd && isequal(p0, rp) && d0 < INF);
for b = {Inf, NaN, [], INF}
  [d, p] = pathAlignAlphaGate(v1, v2, 1, 1, b{1});
  assert(d == d0 && isequal(p, p0));
end
[d, p, t] = pathAlignAlphaGate([1 2], [3 4], 1, 1, 1.5);
assert(d == INF); assert(isequal(size(p), [2 0])); assert(isequal(t, [2 Inf; Inf Inf]));
% Cell (2,2) alone exceeds 0.9: that ends the computation at once.
[d, p] = pathAlignAlphaGate([0 0 0], [0 1 0], 1, 1, 0.9);
assert(d == INF); assert(isempty(p));
assert(pathAlignAlphaGate([0 0 0], [0 1 0], 1, 1, 1) == 1);

%% No alignment shows 2147483647, not Inf; the table shows Inf.
[d, ~, t] = pathAlignAlphaGate(1:5, [1 2]);
assert(d == INF && isfinite(d)); assert(all(isinf(t(:))));

%% Corners: the first element counts, truncated toward zero; [] is the default.
[d1, p1] = pathAlignAlphaGate([0 0 0], [5 0 0 0], 0, 0);
[d2, p2] = pathAlignAlphaGate([0 0 0], [5 0 0 0], [0.7 1], -0.9);
assert(d1 == d2 && isequal(p1, p2));
[d3, p3] = pathAlignAlphaGate([0 0 0], [5 0 0 0], [], []);
[d4, p4] = pathAlignAlphaGate([0 0 0], [5 0 0 0], 1.9, 1);
assert(d3 == d4 && isequal(p3, p4)); assert(d3 == 5);

%% Inputs are left as they were; zero outputs are accepted.
v1 = rand(2, 5); v2 = rand(2, 6); c1 = v1; c2 = v2;
pathAlignAlphaGate(v1, v2, 0, 0, 10);
assert(isequal(v1, c1) && isequal(v2, c2));
