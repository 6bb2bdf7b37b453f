% ADAPTIVESOLVERSTEP Least squares (RLS) regression weights, kept between calls.
%
%   computedOutput = adaptiveSolverStep(observation, targetOutput)
%   computedOutput = adaptiveSolverStep(observation, targetOutput, lambda)
%   [computedOutput, P] = adaptiveSolverStep(...)
%
%   The estimate continues from earlier calls: each call adds its observation to those of the
%   calls before it; "clear adaptiveSolverStep" starts afresh. The first call fixes n and len;
%   other sizes are refused until the clear.
%
%   As adaptiveSolver: updates the estimate of the n x len parameter matrix W of
%   targetOutput = observation * W with one observation, from a prior of 0 with variance 1e6
%   at the first call (so after enough observations W is close to, not equal to, the
%   least-squares solution A \ B of all of them), and also returns W.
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

%!test
%! ## W follows the least-squares solution A \ B of all observations so far, two targets.
%! clear adaptiveSolverStep
%! A = [1 0.5; 2 -1; 0.5 1; -1 2; 1.5 1];
%! B = A * [2 0; -1 3] + [0.01 0; -0.02 0.1; 0.03 -0.1; 0 0.2; -0.01 0];
%! for k = 1:5
%!   [out, P] = adaptiveSolverStep (A(k,:), B(k,:));
%!   if (k >= 2)
%!     assert (P, A(1:k,:) \ B(1:k,:), 1e-5);
%!     assert (out, [A(k,:) * P(:,1); 0], 1e-12);
%!   endif
%! endfor
%! clear adaptiveSolverStep

%!test
%! ## A second run of calls continues the estimate of the first.
%! clear adaptiveSolverStep
%! A = [(1:3)' ones(3, 1)];
%! for k = 1:3, adaptiveSolverStep (A(k,:), 2 * k + 1); endfor
%! for k = 1:3, [~, P] = adaptiveSolverStep (A(k,:), -k); endfor
%! assert (P, [A; A] \ [2 * (1:3)' + 1; -(1:3)'], 1e-5);
%! clear adaptiveSolverStep

%!error <lambda must be a finite number above 0>
%! clear adaptiveSolverStep
%! adaptiveSolverStep ([1 2], 3, -1);

%!error <estimate was started with 2 regressors and 2 targets>
%! clear adaptiveSolverStep
%! unwind_protect
%!   adaptiveSolverStep ([1 2], [3 4]);
%!   adaptiveSolverStep ([1 2 3], 3);
%! unwind_protect_cleanup
%!   clear adaptiveSolverStep
%! end_unwind_protect
