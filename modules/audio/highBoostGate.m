% HIGHBOOSTGATE Pre-emphasis filter y(i) = x(i) - 0.95 x(i-1) of a wave.
%
%   y = highBoostGate(x)
%
%   A matrix is one signal in column order, not one signal per column: the first sample of a
%   column follows the last of the column before. Call it on each column for separate channels.
%
%   Inputs
%     x    samples, a real double array of any shape (N-D too) read as one signal in column order.
%
%   Outputs
%     y    the shape of x (all its dimensions): y(1) = x(1) and y(i) = x(i) - 0.95 x(i - 1) over all
%          elements in column order, as reshape(filter([1 -0.95], 1, x(:)), size(x)); the first
%          element of a column follows the last of the column before.
%
%   It refuses an x that is not a real full double array with an error; it takes exactly one
%   input. It prints nothing.
%
%   Example:
%     highBoostGate([1 2 3 4])    % [1 1.05 1.1 1.15]
%     highBoostGate([1 2; 3 4])   % [1 -0.85; 2.05 2.1]: the column order is one signal
%
%   See also cepstrumFeatureGate, linearRecurrenceGate.

%!test
%! % against filter([1 -0.95], 1, x), on a column and on a matrix read in column order
%! x = round(1000 * sin(0.2 * (0:99)') + 300 * cos(0.02 * (0:99)' .^ 2));
%! assert(highBoostGate(x), filter([1 -0.95], 1, x), 1e-12 * max(abs(x)));
%! X = reshape(x, 25, 4);
%! assert(highBoostGate(X), reshape(filter([1 -0.95], 1, x), 25, 4), 1e-12 * max(abs(x)));
%!error <real, full double array> highBoostGate (int16 (1:3))

%!demo
%! % gain of the pre-emphasis filter at 16 kHz: the FFT of its impulse response
%! fs = 16000;
%! h = highBoostGate([1 zeros(1, 1023)]);
%! H = abs(fft(h));
%! f = (0:512) * fs / 1024;
%! clf;
%! plot(f, 20 * log10(H(1:513)));
%! grid on;
%! xlabel('Frequency (Hz)');
%! ylabel('Gain (dB)');
%! title('highBoostGate: gain of y(i) = x(i) - 0.95 x(i-1) at 16 kHz');
