% TWICEVALUEGATE Every element of a real or complex array doubled (times two).
%
%   y = twiceValueGate(x)
%
%   Inputs
%     x  double array of any shape (N-D too), real or complex, full (not sparse).
%
%   Outputs
%     y  2 * x, with all the dimensions of x. The result is made complex, but Octave keeps a
%        complex array whose imaginary parts are all zero as a real one, so a real x comes
%        back real.
%
%   It refuses any number of inputs but one, more than one output and a non-double or sparse
%   x, with an error. It prints nothing.
%
%   Example:
%     y = twiceValueGate([1 2; 3 4])   % [2 4; 6 8]
%     y = twiceValueGate(1 + 2i)       % 2 + 4i
%
%   See also lnExpTotalGate.

%!test
%! ## Against 2 * x: real, complex and N-D.
%! for x = {[1 -2.5; 3 4], [1+2i, -3i; 0.5, 2], reshape(1:12, 2, 3, 2), -Inf}
%!   assert (twiceValueGate (x{1}), 2 * x{1});
%! endfor
%! assert (isreal (twiceValueGate ([1 2])));

%!error <Input must be a double>
%! twiceValueGate (single (1));
