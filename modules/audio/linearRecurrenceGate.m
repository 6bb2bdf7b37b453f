% LINEARRECURRENCEGATE Digital filter (IIR or FIR) of signals by a linear recurrence, as filter.
%   out = linearRecurrenceGate(b, a, x)
%
%   Inputs
%     b    numerator (feed-forward) coefficients, all elements of an array of any shape; [] for none
%          (the output is then zeros).
%     a    denominator (feedback) coefficients, all elements of an array of any shape; a(1) is taken
%          as 1 whatever it holds (nothing is divided by it); [] or one element for no feedback.
%     x    the signals, a matrix: a row is one signal; otherwise each column is a signal of its own.
%
%   Outputs
%     out  the size of x: each signal filtered from rest (zero initial state),
%          out(i) = sum over k of b(k) x(i - k + 1) - sum over k >= 2 of a(k) out(i - k + 1), with
%          values before the start 0: filter(b, [1 a(2:end)], x) (for a non-empty b).
%
%   It refuses a b, a or x that is not a real full double array, and an x of more than two
%   dimensions, with an error; it takes exactly three inputs. It prints nothing.
%
%   Example:
%     linearRecurrenceGate(1, [1 -0.5], [1 0 0 0])            % [1 0.5 0.25 0.125]
%     linearRecurrenceGate([1 1], 1, [1 2; 3 4; 5 6])         % [1 2; 4 6; 8 10], one per column
%
%   See also highBoostGate, reflectionGate, blendEchoLoopGate, softEchoLoopGate.
