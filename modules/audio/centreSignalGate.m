% CENTRESIGNALGATE Mean removal (DC offset) of each column of a signal.
%
%   out = centreSignalGate(x)
%
%   A row is a set of one-sample columns and becomes zeros: pass x(:) for one signal held in a
%   row.
%
%   Inputs
%     x    a real double array of any shape (N-D too): each column (each vector along the first
%          dimension) is a signal of its own. Pass a column for one signal: a row is a set of
%          one-sample columns and becomes zeros.
%
%   Outputs
%     out  the size of x: each column less its mean (its sum in order divided by the row count).
%
%   It refuses an x that is not a real full double array, and a call without input, with an
%   error; inputs after the first are ignored. It prints nothing.
%
%   Example:
%     centreSignalGate([1 2; 3 6])                    % [-1 -2; 1 2]
%     centreSignalGate([1 2 6]')'                     % [-2 -1 3]
%
%   See also neighbourMeanGate, highBoostGate.

%!test
%! % against x - mean(x, 1): the columns of a matrix and of a 3-D array
%! X = [sin(0.1 * (1:40)') + 3, cos(0.2 * (1:40)') .^ 2 - 100, (1:40)' / 7];
%! assert(centreSignalGate(X), X - mean(X, 1), 1e-12);
%! A = reshape(1:24, 4, 3, 2) .^ 1.5;
%! assert(centreSignalGate(A), A - mean(A, 1), 1e-12);
%! assert(centreSignalGate([1 5 9]), [0 0 0]);       % a row: three one-sample columns
%!error <centreSignalGate requires one input> centreSignalGate ()
%!error <x must be a real, full double array> centreSignalGate (int8 (1:3))
