% NORMBALLGATE One-norm (L1 ball) projection of a non-negative vector.
%
%   x = normBallGate(b, tau)
%   x = normBallGate(b, d, tau)
%   [x, count] = normBallGate(...)
%
%   It takes no absolute values: a b whose (weighted) sum is within tau comes back unchanged,
%   negative entries included, however large its one-norm ([3; -5] with tau 1 stays [3; -5]).
%   For the L1-ball projection of any b: x = sign(b) .* normBallGate(abs(b), tau).
%
%   A b whose sum (of d .* b with weights) exceeds tau gives its projection onto the
%   non-negative vectors whose (weighted) sum is tau, the simplex: every entry lowered by one
%   threshold (times its weight d) and clipped at 0. For a non-negative b that is its
%   projection onto the (weighted) one-norm ball of radius tau.
%
%   Inputs
%     b    real double vector of finite values.
%     d    positive finite weights, one per element of b; [] means no weights.
%     tau  non-negative scalar; a tau below 2^-52 gives all zeros.
%
%   Outputs
%     x      the projection, with the shape of b.
%     count  number of maxima taken from the heap by the threshold search (0 when no search
%            ran).
%
%   It refuses one or more than three inputs, more than two outputs, a b or d that is not a
%   real double vector or holds NaN or Inf, weights that are not positive or not one per
%   element, and a negative or non-scalar tau, with an error. An empty b gives [] and the
%   warning "Returning empty projection." (count is then not set: asking for it is an
%   error); no inputs and no outputs do nothing.
%
%   Example:
%     x = normBallGate([3; 1; -1], 2)        % [2; 0; 0]
%     x = normBallGate([3; 1], [1; 2], 2)    % [2; 0]
%     x = normBallGate([3; -5], 1)           % [3; -5]: its sum is within tau
%
%   See also gradientHistogramGate.

%!test
%! ## A hand projection, and for a larger b the constraints: x >= 0, sum (d .* x) = tau, and
%! ## one threshold theta with x = max (b - theta * d, 0).
%! assert (normBallGate ([3; 1; -1], 2), [2; 0; 0]);
%! assert (normBallGate ([0.2 0.5], 1), [0.2 0.5]);
%! b = [0.5 2 1.5 3 -1 2.5];
%! d = [1 2 1 0.5 1 3];
%! for w = {[], d}
%!   dw = ones (size (b));
%!   if (! isempty (w{1})), dw = w{1}; endif
%!   x = normBallGate (b, w{1}, 2);
%!   assert (all (x >= 0) && abs (sum (dw .* x) - 2) < 1e-12);
%!   theta = (b(x > 0) - x(x > 0)) ./ dw(x > 0);
%!   assert (theta, theta(1) * ones (size (theta)), 1e-12);
%!   assert (x, max (b - theta(1) * dw, 0), 1e-12);
%! endfor

%!test
%! ## The L1-ball projection through abs and sign: a b with the sum inside and the norm outside.
%! b = [3; -2.9];
%! assert (normBallGate (b, 1), b);
%! assert (sign (b) .* normBallGate (abs (b), 1), [0.55; -0.45], 1e-12);

%!error <Parameter 'tau' has to be a non-negative scalar>
%! normBallGate ([1 2], -1);

%!demo
%! ## Points b projected onto the simplex x1 + x2 = 1, x >= 0 (tau 1); inside the L1 ball's
%! ## half-plane sum(b) <= 1 a point stays where it is, whatever its norm.
%! b = [1.5 0.6; 2 -0.5; 0.2 1.8; -0.5 0.2; 1.2 1.2; 1.4 -1]';
%! x = zeros (size (b));
%! for k = 1:columns (b)
%!   x(:,k) = normBallGate (b(:,k), 1);
%! endfor
%! clf;
%! plot ([1 0 -1 0 1], [0 1 0 -1 0], "k--", [1 0], [0 1], "k-", "linewidth", 2);
%! hold on;
%! plot (b(1,:), b(2,:), "bo", x(1,:), x(2,:), "r*", "markersize", 8);
%! for k = 1:columns (b)
%!   plot ([b(1,k) x(1,k)], [b(2,k) x(2,k)], "b-");
%! endfor
%! hold off;
%! axis ([-1.5 3.5 -1.5 2.5]);
%! legend ("L1 ball", "simplex", "b", "projection", "location", "northeast");
%! xlabel ("x_1 (arbitrary units)");
%! ylabel ("x_2 (arbitrary units)");
%! title ("normBallGate projections with tau = 1");
