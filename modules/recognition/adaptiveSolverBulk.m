% ADAPTIVESOLVERBULK Regression A\B by least squares (RLS), kept between calls.
%
%   X = adaptiveSolverBulk(A, B)
%   X = adaptiveSolverBulk(A, B, lambda)
%
%   The estimate continues from earlier calls: a call adds its rows to those of the calls
%   before it, so a second call with other data returns the fit of both calls' rows, not of
%   its own; "clear adaptiveSolverBulk" starts afresh. The first call fixes the sizes (columns
%   of A and of B); other sizes are refused until the clear.
%
%   One recursive least-squares update per row of A and B, started from a prior of 0 with
%   variance 1e6 (so X is close to, not equal to, A \ B). Centre and scale each column of A
%   but a constant one first: columns far from 0 lose precision.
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
%     X = adaptiveSolverBulk([1 0; 0 1; 1 1], [1; 2; 3])    % 1.0000 2.0000, as [1; 2] = A \ B
%     X = adaptiveSolverBulk([1 0; 0 1; 1 1], [5; 6; 11])   % 3.0000 4.0000: fit of all 6 rows
%     clear adaptiveSolverBulk
%     X = adaptiveSolverBulk([1 0; 0 1; 1 1], [5; 6; 11])   % 5.0000 6.0000: these 3 rows alone
%     clear adaptiveSolverBulk
%
%   See also adaptiveSolver, adaptiveSolverStep, trendCurveGate.

%!test
%! ## Against A \ B, also when the rows come in two calls.
%! clear adaptiveSolverBulk
%! A = [1 0.5; 2 -1; 0.5 1; -1 2; 1.5 1];
%! B = A * [2 0; -1 3] + [0.01 0; -0.02 0.1; 0.03 -0.1; 0 0.2; -0.01 0];
%! assert (adaptiveSolverBulk (A, B), A \ B, 1e-5);
%! clear adaptiveSolverBulk
%! adaptiveSolverBulk (A(1:2,:), B(1:2,:));
%! assert (adaptiveSolverBulk (A(3:5,:), B(3:5,:)), A \ B, 1e-5);
%! clear adaptiveSolverBulk

%!error <B must have as many rows as A \(3\), not 2>
%! clear adaptiveSolverBulk
%! adaptiveSolverBulk (ones (3, 2), ones (2, 1));
