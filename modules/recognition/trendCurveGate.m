% TRENDCURVEGATE Least squares polynomial fit (regression), kept between calls.
%
%   coef = trendCurveGate(x, y, order)
%
%   The fit continues from earlier calls: a second call with other data returns the fit of the
%   points of both calls, not the polyfit of its own; "clear trendCurveGate" starts afresh.
%   The first call fixes order; another order is refused until the clear.
%
%   The coefficients come from recursive least squares started from a prior of 0 with
%   variance 1e6, one update per point, so they are close to, not equal to, polyfit's. Centre
%   and scale x first (x far from 0 loses precision):
%   coef = trendCurveGate((x - mean(x)) / std(x), y, order).
%
%   Inputs
%     x      real double array of finite values (all its elements, in column order).
%     y      real double array of finite values with at least as many elements as x (the
%            first numel(x) are used).
%     order  polynomial order, a whole number from 0 to 4095 (fractions are truncated).
%
%   Outputs
%     coef  1 x (order + 1) coefficients, highest power first (as polyfit and polyval).
%
%   It refuses NaN or Inf in x or y, a y shorter than x, x^order beyond the double range,
%   more than 2^27 cells of the Vandermonde matrix, and an order other than that of the held
%   estimate (both sizes named), with an error. It prints nothing.
%
%   Example:
%     clear trendCurveGate
%     coef = trendCurveGate([0 1 2 3], [1 3 5 7], 1)    % 2.0000 1.0000
%     coef = trendCurveGate([0 1 2 3], [2 1 0 -1], 1)   % 0.5000 1.5000: all 8 points
%     clear trendCurveGate
%     coef = trendCurveGate([0 1 2 3], [2 1 0 -1], 1)   % -1.0000 2.0000: these 4 alone
%     clear trendCurveGate
%
%   See also adaptiveSolverBulk, adaptiveSolver, adaptiveSolverStep.

%!test
%! ## Against polyfit after a clear, and the second call's fit of the points of both calls.
%! clear trendCurveGate
%! x = linspace (-1, 1, 21);
%! y1 = 0.5 * x.^3 - x + 2 + 0.01 * cos (7 * x);
%! y2 = 1 - x.^2;
%! assert (trendCurveGate (x, y1, 3), polyfit (x, y1, 3), 1e-5);
%! assert (trendCurveGate (x, y2, 3), polyfit ([x x], [y1 y2], 3), 1e-5);
%! clear trendCurveGate
%! assert (trendCurveGate (x, y2, 3), polyfit (x, y2, 3), 1e-5);
%! clear trendCurveGate

%!error <y must hold at least as many values as x \(3\)>
%! clear trendCurveGate
%! trendCurveGate ([0 1 2], [1 3], 1);

%!error <but the estimate was started with 2 regressors>
%! clear trendCurveGate
%! unwind_protect
%!   trendCurveGate ([0 1 2], [1 3 5], 1);
%!   trendCurveGate ([0 1 2], [1 3 5], 2);
%! unwind_protect_cleanup
%!   clear trendCurveGate
%! end_unwind_protect

%!demo
%! ## A cubic fitted to noisy points; a second call adds its points to the fit.
%! clear trendCurveGate
%! randn ("state", 4);
%! x = linspace (-2, 2, 40);
%! y = x.^3 - 2 * x + 0.6 * randn (size (x));
%! coef = trendCurveGate (x, y, 3);
%! x2 = linspace (-2, 2, 40);
%! y2 = -x2.^3 + 2 * x2 + 0.6 * randn (size (x2));
%! coef2 = trendCurveGate (x2, y2, 3);
%! clear trendCurveGate
%! clf;
%! t = linspace (-2, 2, 200);
%! plot (x, y, "bo", t, polyval (coef, t), "b-", x2, y2, "rs", t, polyval (coef2, t), "r--");
%! legend ("call 1 points", "fit after call 1", "call 2 points", "fit after call 2", ...
%!         "location", "north");
%! ylim ([-6 10]);
%! xlabel ("x (arbitrary units)");
%! ylabel ("y (arbitrary units)");
%! title ("Cubic fits: call 2 continues call 1");
