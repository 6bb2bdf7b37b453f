% TRENDCURVEGATE Least-squares polynomial fit (curve fitting), as polyfit, by recursive updates.
%   coef = trendCurveGate(x, y, order)
%
%   The coefficients come from recursive least squares started from a prior of 0 with
%   variance 1e6, one update per point. The estimate persists from the first call on: a later
%   call of this module continues it, so a second fit also counts the points of the first;
%   "clear trendCurveGate" drops it. The first call fixes order; another order is refused
%   until the clear. Centre and scale x first (x far from 0 loses precision):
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
%     coef = trendCurveGate([0 1 2 3], [1 3 5 7], 1)   % 2 1
%     clear trendCurveGate
%
%   See also adaptiveSolverBulk, adaptiveSolver, adaptiveSolverStep.
