% gridPathScoreGate: hand cases, the debug table file, edge cases, the loop
% reference and enumeration of every path.
1;
INF = 2147483647;

function checkAgainstReference(dpMat, transition, initProb, endState, why)
  [o, p, t] = gridPathScoreGate(dpMat, transition, initProb, endState);
  [ro, rp, rt] = refGridDp(dpMat, transition, initProb, endState);
  rt(rt >= 2147483647) = Inf;
  assert(sameValues(o, ro, 1e-12), ['optimValue: ' why]);
  assert(isequal(p, rp), ['dpPath: ' why]);
  assert(sameValues(t, rt, 1e-12), ['dpTable: ' why]);
end

%% Hand case: grid [1 2; 3 4], penalty 1, no initial scores.
[o, p, t] = gridPathScoreGate([1 2; 3 4], 1, [0 0], [true true]);
assert(o, 6); assert(isequal(p, [1 2; 2 2])); assert(isequal(t, [1 2; 4 6]));
% Only state 1 may end: 1 + 3 from state 1 ties with 2 - 1 + 3 from state 2;
% the lower predecessor state wins.
[o, p] = gridPathScoreGate([1 2; 3 4], 1, [0 0], [true false]);
assert(o, 4); assert(isequal(p, [1 2; 1 1]));
% The debug table holds the score table, "%f " per value, one line per stage.
assert(strcmp(fileread('dpTable.txt'), sprintf('1.000000 2.000000 \n4.000000 6.000000 \n')));
out = evalc('gridPathScoreGate([1 2; 3 4], 1, [0 0], [true true]);');
assert(~isempty(strfind(out, 'Writing dpTable.txt...')));

%% Transition matrix: transProbMat(k, j) is added for a step from k to j.
[o, p, t] = gridPathScoreGate([1 2; 3 4], [0 10; -5 0], [0 0], [true true]);
% stage 2 state 1: max(1 + 0, 2 - 5) + 3 = 4; state 2: max(1 + 10, 2 + 0) + 4 = 15
assert(o, 15); assert(isequal(p, [1 2; 1 2])); assert(isequal(t, [1 2; 4 15]));
[~] = unlink('dpTable.txt');
gridPathScoreGate([1 2; 3 4], [0 10; -5 0], [0 0], [true true]);
assert(~exist('dpTable.txt', 'file'), 'the transition-matrix model writes no file');

%% A 1 x 1 transition matrix is a penalty; the file is written whatever the
%% output count.
for nout = 0:3
  [~] = unlink('dpTable.txt');
  out = cell(1, nout);
  if nout == 0
    gridPathScoreGate([5; 7], 3, 1, true);
    o = ans;
  else
    [out{:}] = gridPathScoreGate([5; 7], 3, 1, true);
    o = out{1};
  end
  assert(o, 13); assert(exist('dpTable.txt', 'file') == 2);
end

%% One stage: the best marked first-stage score, lowest state on ties.
[o, p, t] = gridPathScoreGate([4 9 9 1], 2, [0 0 0 5], logical([1 1 1 1]));
assert(o, 9); assert(isequal(p, [1; 2])); assert(isequal(t, [4 9 9 6]));
[o, p] = gridPathScoreGate([4 9 9 1], 2, [0 0 0 5], logical([1 0 0 1]));
assert(o, 6); assert(isequal(p, [1; 4]));

%% No end state qualifies: the start score and an empty path.
[o, p, t] = gridPathScoreGate([1 2; 3 4], 1, [0 0], [false false]);
assert(o, -INF); assert(isequal(size(p), [2 0])); assert(isequal(t, [1 2; 4 6]));
[o, p] = gridPathScoreGate([NaN NaN; 3 4], 1, [0 0], [true true]);
assert(o, -INF); assert(isequal(size(p), [2 0]));

%% Table entries of 2147483647 or more show as Inf; optimValue is unmapped.
[o, p, t] = gridPathScoreGate([3e9 1; 0 0], 0, [0 0], [true true]);
assert(o, 3e9); assert(isequal(p, [1 2; 1 1])); assert(isequal(t, [Inf 1; Inf Inf]));

%% Penalty 0: every jump is free.
[o, p] = gridPathScoreGate([9 0 0; 0 0 8; 7 0 0], 0, [0 0 0], true(1, 3));
assert(o, 24); assert(isequal(p, [1 2 3; 1 3 1]));

%% Longer inputs are read up to their first cols elements.
[o, p] = gridPathScoreGate([1 2; 3 4], 1, [0 0 100], [true true false]);
assert(o, 6); assert(isequal(p, [1 2; 2 2]));

%% The file is skipped when it cannot be created; the result is unchanged.
mkdir('locked'); cd('locked'); mkdir('dpTable.txt');
[o, p] = gridPathScoreGate([1 2; 3 4], 1, [0 0], [true true]);
assert(o, 6); assert(isequal(p, [1 2; 2 2]));
cd('..');

%% The loop reference on random grids, both models, every output count.
rand('seed', 11);
for nr = [1 2 5 9]
  for cols = [1 2 4 7]
    dpMat = round(10 * rand(nr, cols)) / 2;
    initProb = rand(1, cols);
    endState = rand(1, cols) > 0.3;
    checkAgainstReference(dpMat, 0.7, initProb, endState, sprintf('penalty %dx%d', nr, cols));
    checkAgainstReference(dpMat, randn(cols), initProb', endState', sprintf('matrix %dx%d', nr, cols));
    checkAgainstReference(rand(nr, cols), 0, initProb, endState, sprintf('free %dx%d', nr, cols));
  end
end
[o1] = gridPathScoreGate(dpMat, 0.7, initProb, endState);
[o2, p2] = gridPathScoreGate(dpMat, 0.7, initProb, endState);
assert(o1 == o2);

%% Enumeration of every path on small grids (4 x 6 and 6 x 4).
for shape = [4 6; 6 4; 3 5]'
  for trial = 1:3
    dpMat = rand(shape');
    cols = shape(2);
    initProb = rand(1, cols); endState = rand(1, cols) > 0.4;
    endState(randi(cols)) = true;
    for transition = {0.4, randn(cols)}
      [o, p] = gridPathScoreGate(dpMat, transition{1}, initProb, endState);
      best = bruteGrid(dpMat, transition{1}, initProb, endState);
      assert(o, best, 1e-12);
      assert(isequal(p(1, :), 1:shape(1)) && endState(p(2, end)));
      assert(pathScore(dpMat, transition{1}, initProb, p(2, :)), best, 1e-12);
    end
  end
end

%% Argument errors.
usage = 'requires 4 input arguments and 1~3 output arguments.';
out = evalc('expectError(@() gridPathScoreGate([1 2; 3 4], 1, [0 0]), usage);');
assert(~isempty(strfind(out, 'nrhs=3, nlhs=0')));
expectError(@() gridPathScoreGate([1 2; 3 4], 1, [0 0], true(1, 2), 5), usage);
try
  [a, b, c, d] = gridPathScoreGate([1 2; 3 4], 1, [0 0], true(1, 2));
  error('four outputs accepted');
catch err
  assert(~isempty(strfind(err.message, 'Usage 2: [optimValue, dpPath, dpTable] = gridPathScoreGate(dpMat, transProbMat, initProb, endState)')));
end
cases = {
  {[1 2; 3 4], 1, [0 0], [1 1]},              'endState is not logical!'
  {[1 2; 3 4], 1, [0 0], true},               'endState must be a full logical array'
  {[1 2; 3 4], 1, [0 0], sparse([true true])}, 'endState must be a full logical array'
  {[1 2; 3 4], 1, 0, [true true]},            'initProb must have at least 2 elements'
  {[1 2; 3 4], 1, int16([0 0]), [true true]}, 'initProb must be a real, full double array'
  {[1 2; 3 4], [1 2 3], [0 0], [true true]},  'transProbMat must have at least 4 elements'
  {[1 2; 3 4], [], [0 0], [true true]},       'transProbMat must have at least 4 elements'
  {[1 2; 3 4], single(1), [0 0], [true true]}, 'penalty must be a real, full double array'
  {[1 2; 3 4], 1i, [0 0], [true true]},       'penalty must be a real, full double array'
  {zeros(0, 2), 1, [0 0], [true true]},       'dpMat must have at least one stage'
  {zeros(2, 0), 1, [0 0], [true true]},       'dpMat must have at least one stage'
  {int16([1 2; 3 4]), 1, [0 0], [true true]}, 'dpMat must be a real, full double array'
  {sparse([1 2; 3 4]), 1, [0 0], [true true]}, 'dpMat must be a real, full double array'
};
for k = 1:size(cases, 1)
  args = cases{k, 1};
  expectError(@() gridPathScoreGate(args{:}), cases{k, 2});
end
