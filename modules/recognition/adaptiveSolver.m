% ADAPTIVESOLVER One recursive least-squares (RLS) update of a linear model per call.
%   computedOutput = adaptiveSolver(observation, targetOutput)
%   computedOutput = adaptiveSolver(observation, targetOutput, lambda)
%
%   Updates the estimate of the n x len parameter matrix W of targetOutput = observation * W
%   with one observation, from a prior of 0 with variance 1e6 at the first call. The estimate
%   persists between calls; "clear adaptiveSolver" drops it. The first call fixes n and len;
%   other sizes are refused until the clear. adaptiveSolverStep does the same and also
%   returns W.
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
%
%   It refuses empty inputs, NaN or Inf, a lambda of 0 or less, and sizes other than those of
%   the held estimate (both named), with an error. It prints nothing.
%
%   Example:
%     clear adaptiveSolver
%     for k = 1:4, computedOutput = adaptiveSolver([k 1], 2 * k + 1); end
%     round(computedOutput * 1e4) / 1e4   % 9: the model 2 * k + 1 is found
%     clear adaptiveSolver
%
%   See also adaptiveSolverStep, adaptiveSolverBulk, trendCurveGate.
