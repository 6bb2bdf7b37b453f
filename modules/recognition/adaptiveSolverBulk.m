% ADAPTIVESOLVERBULK Least-squares solution of A*X = B by recursive least squares (RLS), as A \ B.
%   X = adaptiveSolverBulk(A, B)
%   X = adaptiveSolverBulk(A, B, lambda)
%
%   One recursive least-squares update per row of A and B, started from a prior of 0 with
%   variance 1e6. The estimate persists from the first call on: a later call of this module
%   continues it with its rows; "clear adaptiveSolverBulk" drops it. The first call fixes the
%   sizes (columns of A and of B); other sizes are refused until the clear. Centre and scale
%   each column of A but a constant one first: columns far from 0 lose precision.
%
%   Inputs
%     A       m x n real double matrix of finite values, one regressor row per observation.
%     B       m x len real double matrix of finite values, the targets, as many rows as A.
%     lambda  forgetting factor above 0 (default 1, also for []): values below 1 weigh older
%             rows down geometrically.
%
%   Outputs
%     X  n x len estimate after the last row.
%
%   It refuses empty inputs, NaN or Inf, a B of another row count, a lambda of 0 or less, and
%   sizes other than those of the held estimate (both named), with an error. It prints
%   nothing.
%
%   Example:
%     clear adaptiveSolverBulk
%     X = adaptiveSolverBulk([1 0; 0 1; 1 1], [1; 2; 3])   % [1; 2], as [1 0; 0 1; 1 1] \ [1; 2; 3]
%     clear adaptiveSolverBulk
%
%   See also adaptiveSolver, adaptiveSolverStep, trendCurveGate.
