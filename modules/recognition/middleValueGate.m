% MIDDLEVALUEGATE Median of a vector, as median.
%
%   m = middleValueGate(v)
%
%   Inputs
%     v  real double vector (a row or a column) with at least one element.
%
%   Outputs
%     m  the median: the middle value, or the mean of the two middle values for an even
%        length; NaN when v holds a NaN (as median); infinities count as numbers.
%
%   It refuses a matrix ("Input should be a vector, not a matrix!"), an empty v and any number
%   of inputs but one, with an error. It prints nothing.
%
%   Example:
%     m = middleValueGate([4 1 3 2])   % 2.5
%
%   See also middleSmoothGate.

%!test
%! ## Against median: odd and even lengths, a row and a column, infinities and a NaN.
%! x = [4 -1 3.5 2 9 -7 0.25];
%! for v = {x, x(1:6)', [x Inf -Inf Inf], [1 NaN 3]}
%!   assert (middleValueGate (v{1}), median (v{1}));
%! endfor

%!error <Input should be a vector, not a matrix!>
%! middleValueGate (magic (3));
