% coveringPickGate against a greedy reference written from the definition.
1;

function [picks, coverage] = greedy(sets, maxPick)
  L = max([0; sets(:)]);
  picks = zeros(0, 1); coverage = zeros(0, 1);
  covered = [];
  rowsets = arrayfun(@(r) unique(sets(r, sets(r, :) > 0)), 1:rows(sets), 'UniformOutput', false);
  while numel(picks) < maxPick && numel(covered) < L
    best = 0; bestCount = 0;
    for r = 1:numel(rowsets)
      n = numel(setdiff(rowsets{r}, covered));
      if n > bestCount
        best = r; bestCount = n;
      end
    end
    if best == 0
      break;
    end
    covered = [covered, setdiff(rowsets{best}, covered)];
    picks(end + 1, 1) = best;
    coverage(end + 1, 1) = numel(covered) / L;
  end
end

[p, c] = coveringPickGate([1 2 0; 2 3 4; 4 5 0], 3);
assert(p, [2; 1; 3]);
assert(c, [0.6; 0.8; 1.0], 1e-12);
[p, c] = coveringPickGate([1 2 0; 2 3 4; 4 5 0], 1);
assert(p, 2);
assert(c, 0.6, 1e-12);
[p, c] = coveringPickGate([2 5; 0 0], 4);
assert(p, 1);
assert(c, 0.4, 1e-12);
assert(isempty(coveringPickGate(zeros(3, 2), 2)));
sets = [3 1 3; 1 0 0];
coveringPickGate(sets, 2);
assert(sets, [3 1 3; 1 0 0]);                   % caller's matrix untouched
rand('seed', 11);
for trial = 1:30
  rows = 1 + floor(rand * 8); cols = 1 + floor(rand * 5);
  sets = floor(rand(rows, cols) * 9);
  maxPick = floor(rand * 6);
  [p, c] = coveringPickGate(sets, maxPick);
  [rp, rc] = greedy(sets, maxPick);
  assert(p, rp);
  assert(c, rc, 1e-12);
end
expectError(@() coveringPickGate([1 -2], 2), 'non-negative whole numbers');
expectError(@() coveringPickGate([1.5 2], 2), 'non-negative whole numbers');
expectError(@() coveringPickGate([1 2], -1), 'maxPick');
p = coveringPickGate([1 2; 3 4], 1e9);           % huge maxPick: no absurd allocation
assert(p, [1; 2]);
