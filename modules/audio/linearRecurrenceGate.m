% LINEARRECURRENCEGATE Digital filter (IIR or FIR) of signals, as filter.
%
%   out = linearRecurrenceGate(b, a, x)
%
%   Unlike filter, a(1) is taken as 1 and nothing is divided by it: pass b / a(1) and a / a(1)
%   for an a(1) other than 1.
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

%!test
%! % against filter: a two-pole lowpass on the columns of a matrix, a(1) = 1
%! x = [sin(0.3 * (1:200)') .* (1:200)', cos(0.05 * (1:200)' .^ 1.5), ones(200, 1)];
%! b = [0.1 0.2 0.1];
%! a = [1 -1.2 0.5];
%! y = linearRecurrenceGate(b, a, x);
%! assert(y, filter(b, a, x), 1e-12 * max(abs(y(:))));
%! % a(1) is not a divisor; a row is one signal
%! assert(linearRecurrenceGate([1 1], [4 -0.5], 1:6), filter([1 1], [1 -0.5], 1:6), 1e-12);
%!error <x must be a matrix> linearRecurrenceGate (1, 1, ones (2, 2, 2))
%!error <b must be a real, full double array> linearRecurrenceGate (int8 (1), 1, 1:3)

%!demo
%! % impulse and step response of a two-pole resonator, b = 1, a = [1 -1.8 0.9]
%! n = 0:59;
%! a = [1 -1.8 0.9];
%! h = linearRecurrenceGate(1, a, [1 zeros(1, 59)]);
%! s = linearRecurrenceGate(1, a, ones(1, 60));
%! clf;
%! stem(n, h);
%! hold on;
%! plot(n, s, 'r.-');
%! plot(n([1 end]), [1 1] / sum(a), 'k--');
%! hold off;
%! legend('impulse response', 'step response', 'final value 1 / sum(a)');
%! xlabel('Sample');
%! ylabel('Amplitude');
%! title('Filter b = 1, a = [1 -1.8 0.9]: impulse and step response');
