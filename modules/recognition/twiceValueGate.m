% TWICEVALUEGATE Every element doubled, real and imaginary parts (times two).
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
