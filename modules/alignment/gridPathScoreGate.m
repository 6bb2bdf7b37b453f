% GRIDPATHSCOREGATE Best-scoring path through a grid of scores by dynamic programming (Viterbi).
%   optimValue = gridPathScoreGate(dpMat, penalty, initProb, endState)
%   optimValue = gridPathScoreGate(dpMat, transProbMat, initProb, endState)
%   [optimValue, dpPath, dpTable] = gridPathScoreGate(...)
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
%   before its usage error. With a scalar penalty it prints "Writing dpTable.txt..." and
%   writes the table to the file "dpTable.txt" in the current folder.
%
%   Example:
%     dpMat = [1 5 0; 4 0 1; 0 0 6];
%     [optimValue, dpPath] = gridPathScoreGate(dpMat, zeros(3), [0 0 0], true(1, 3))   % 15
%     optimValue = gridPathScoreGate(dpMat, 1, [0 0 0], true(1, 3))   % 12
%     delete('dpTable.txt');
%
%   See also pathAlignAlphaGate, pathAlignGammaGate.
