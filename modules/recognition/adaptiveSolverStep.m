% ADAPTIVESOLVERSTEP One recursive least-squares (RLS) update per call, with the parameter matrix.
%   computedOutput = adaptiveSolverStep(observation, targetOutput)
%   computedOutput = adaptiveSolverStep(observation, targetOutput, lambda)
%   [computedOutput, P] = adaptiveSolverStep(...)
%
%   As adaptiveSolver: updates the estimate of the n x len parameter matrix W of
%   targetOutput = observation * W with one observation, from a prior of 0 with variance 1e6
%   at the first call, and also returns W. The estimate persists between calls; "clear
%   adaptiveSolverStep" drops it. The first call fixes n and len; other sizes are refused
%   until the clear.
%
%   Inputs
%     observation   the regressor: a real double array of n finite values.
%     targetOutput  the target: a real double array of len finite values.
%     lambda        forgetting factor above 0 (default 1, also for []): values below 1 weigh
%                   older updates down geometrically.
%
%   Outputs
%     computedOutput  len x 1 column: element 1 is the updated model's first output for the
%                     observation, the other elements are 0.
%     P               n x len parameter matrix W after the update.
%
%   It refuses empty inputs, NaN or Inf, a lambda of 0 or less, and sizes other than those of
%   the held estimate (both named), with an error. It prints nothing.
%
%   Example:
%     clear adaptiveSolverStep
%     for k = 1:3, [computedOutput, P] = adaptiveSolverStep([k 1], [2 * k + 1, k]); end
%     round(P * 1e4) / 1e4   % [2 1; 1 0]: outputs 2 k + 1 and k
%     clear adaptiveSolverStep
%
%   See also adaptiveSolver, adaptiveSolverBulk, trendCurveGate.
