% ADAPTIVESOLVER Least squares (RLS) regression output, kept between calls.
%
%   computedOutput = adaptiveSolver(observation, targetOutput)
%   computedOutput = adaptiveSolver(observation, targetOutput, lambda)
%
%   The estimate continues from earlier calls: each call adds its observation to those of the
%   calls before it; "clear adaptiveSolver" starts afresh. The first call fixes n and len;
%   other sizes are refused until the clear.
%
%   Updates the estimate of the n x len parameter matrix W of targetOutput = observation * W
%   with one observation, from a prior of 0 with variance 1e6 at the first call (so after
%   enough observations the estimate is close to, not equal to, the least-squares solution
%   A \ B of all of them). adaptiveSolverStep does the same and also returns W;
%   adaptiveSolverBulk takes many observations in one call.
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
%     for k = 1:4, computedOutput = adaptiveSolver([k 1], -k); end
%     computedOutput   % 2.5000: the fit of all 8 observations (-4 after a clear)
%     clear adaptiveSolver
%
%   See also adaptiveSolverStep, adaptiveSolverBulk, trendCurveGate.

%!test
%! ## After every observation, the output is that of the least-squares fit of all so far.
%! clear adaptiveSolver
%! A = [1 0.5; 2 -1; 0.5 1; -1 2; 1.5 1];
%! b = A * [2; -1] + [0.01; -0.02; 0.03; 0; -0.01];
%! for k = 1:5
%!   out = adaptiveSolver (A(k,:), b(k));
%!   if (k >= 2)
%!     assert (out, A(k,:) * (A(1:k,:) \ b(1:k)), 1e-5);
%!   endif
%! endfor
%! clear adaptiveSolver

%!test
%! ## A second run of calls continues the estimate; a clear drops it.
%! clear adaptiveSolver
%! for k = 1:4, adaptiveSolver ([k 1], 2 * k + 1); endfor
%! for k = 1:4, out = adaptiveSolver ([k 1], -k); endfor
%! A = [(1:4)' ones(4, 1)];
%! assert (out, [4 1] * ([A; A] \ [2 * (1:4)' + 1; -(1:4)']), 1e-5);
%! clear adaptiveSolver
%! for k = 1:4, out = adaptiveSolver ([k 1], -k); endfor
%! assert (out, -4, 1e-5);
%! clear adaptiveSolver

%!error <lambda must be a finite number above 0>
%! clear adaptiveSolver
%! adaptiveSolver ([1 2], 3, 0);

%!error <use "clear adaptiveSolver" to start a new estimate>
%! clear adaptiveSolver
%! unwind_protect
%!   adaptiveSolver ([1 2], 3);
%!   adaptiveSolver ([1 2 3], 3);
%! unwind_protect_cleanup
%!   clear adaptiveSolver
%! end_unwind_protect
