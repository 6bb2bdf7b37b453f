% GRIDPATHSCOREGATE Best path in a score grid by dynamic programming (Viterbi).
%
%   optimValue = gridPathScoreGate(dpMat, penalty, initProb, endState)
%   optimValue = gridPathScoreGate(dpMat, transProbMat, initProb, endState)
%   [optimValue, dpPath, dpTable] = gridPathScoreGate(...)
%
%   With a scalar penalty it prints "Writing dpTable.txt..." and writes the file dpTable.txt in
%   the current folder (overwriting one there); the transProbMat form writes nothing.
%
%   The path visits one state (column) per stage (row), from the first stage to the last,
%   and maximises the sum of dpMat along it, plus initProb of its first state, plus the
%   transition scores: -penalty * |k - j| for a step from state k to state j with a scalar
%   penalty, or transProbMat(k, j) with a matrix. Ties go to the lowest state.
%
%   Inputs
%     dpMat         stages x states real double matrix of scores (at least 1 x 1).
%     penalty       scalar cost per state of a jump between neighbouring stages.
%     transProbMat  states x states real double matrix: element (k, j) is added for a step
%                   from state k to state j (log probabilities, for example).
%     initProb      one score per state, added at the first stage.
%     endState      logical array, one element per state: true where the path may end.
%
%   Outputs
%     optimValue  score of the best path, or -2147483647 when no state may end it.
%     dpPath      2 x stages matrix of 1-based cells, row 1 the stage, row 2 the state;
%                 2 x 0 when no state may end the path.
%     dpTable     stages x states table of the best scores up to each cell.
%
%   It takes a second input of one element as the penalty. It refuses an endState that is
%   not logical, and inputs with fewer elements than states (initProb, endState) or states^2
%   (transProbMat), with an error; a call without four inputs prints "nrhs=..., nlhs=..."
%   before its usage error. A penalty p is the same as transProbMat -p * abs((1:S)' - (1:S))
%   for S states.
%
%   Example:
%     dpMat = [1 5 0; 4 0 1; 0 0 6];
%     [optimValue, dpPath] = gridPathScoreGate(dpMat, zeros(3), [0 0 0], true(1, 3))   % 15
%     d = tempname; mkdir(d); here = cd(d);   % the penalty form writes dpTable.txt here
%     optimValue = gridPathScoreGate(dpMat, 1, [0 0 0], true(1, 3))   % 12
%     delete('dpTable.txt'); cd(here); rmdir(d);
%
%   See also pathAlignAlphaGate, pathAlignGammaGate.

%!test
%! % Against the recursion by hand, with a transition matrix and with a penalty.
%! dpMat = [3 1 4 1; 5 9 2 6; 5 3 5 8; 9 7 9 3; 2 3 8 4];
%! initProb = [0 -1 -2 0]; endState = logical([1 1 0 1]);
%! S = columns(dpMat); trans = -1.5 * abs((1:S)' - (1:S));
%! T = dpMat(1, :) + initProb;
%! for i = 2:rows(dpMat)
%!   T(i, :) = dpMat(i, :) + max(T(i - 1, :)' + trans, [], 1);
%! end
%! best = max(T(end, endState));
%! [optimValue, dpPath, dpTable] = gridPathScoreGate(dpMat, trans, initProb, endState);
%! assert ({optimValue, dpTable}, {best, T});
%! steps = sub2ind(size(trans), dpPath(2, 1:end - 1), dpPath(2, 2:end));
%! cells = sub2ind(size(dpMat), dpPath(1, :), dpPath(2, :));
%! assert (sum(dpMat(cells)) + initProb(dpPath(2, 1)) + sum(trans(steps)), best);
%! d = tempname; mkdir(d); here = cd(d);
%! unwind_protect
%!   [out, optimValue] = evalc('gridPathScoreGate(dpMat, 1.5, initProb, endState)');
%!   assert (optimValue, best);
%!   assert (strtrim(out), 'Writing dpTable.txt...');
%!   assert (exist(fullfile(d, 'dpTable.txt'), 'file'), 2);
%! unwind_protect_cleanup
%!   delete(fullfile(d, 'dpTable.txt')); cd(here); rmdir(d);
%! end_unwind_protect
%!error <endState is not logical> gridPathScoreGate ([1 2; 3 4], zeros (2), [0 0], [1 1])

%!demo
%! % A rising and falling ridge in noise; jumps cost 0.5 per state.
%! randn ('seed', 1);
%! stages = 60; S = 30;
%! ridge = round (15 + 10 * sin (2 * pi * (1:stages)' / stages));
%! dpMat = 0.7 * randn (stages, S);
%! dpMat(sub2ind (size (dpMat), (1:stages)', ridge)) += 2;
%! trans = -0.5 * abs ((1:S)' - (1:S));
%! [optimValue, dpPath] = gridPathScoreGate (dpMat, trans, zeros (1, S), true (1, S));
%! clf;
%! imagesc (dpMat'); axis xy; colorbar; hold on;
%! plot (dpPath(1, :), dpPath(2, :), 'w.-', 'linewidth', 2);
%! xlabel ('Stage (row of dpMat)'); ylabel ('State (column of dpMat)');
%! title ('Best path by dynamic programming over the scores');
