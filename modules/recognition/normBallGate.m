% NORMBALLGATE One-norm projection: a vector projected onto the (weighted) l1-ball / simplex.
%   x = normBallGate(b, tau)
%   x = normBallGate(b, d, tau)
%   [x, count] = normBallGate(...)
%
%   A b whose sum (of d .* b with weights) is within tau comes back unchanged, negative
%   entries included. Any other b gives its projection onto the non-negative vectors whose
%   (weighted) sum is tau: every entry lowered by one threshold (times its weight d) and
%   clipped at 0. The values of b are taken as given: no absolute values are taken.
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
%   warning "Returning empty projection."; no inputs and no outputs do nothing.
%
%   Example:
%     x = normBallGate([3; 1; -1], 2)        % [2; 0; 0]
%     x = normBallGate([3; 1], [1; 2], 2)    % [2; 0]
%     x = normBallGate([3; -5], 1)           % [3; -5]: its sum is within tau
%
%   See also gradientHistogramGate.
