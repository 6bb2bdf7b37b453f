% SOFTECHOLOOPGATE Comb filter with a lowpass in its feedback: echoes losing their treble (reverb).
%   y = softEchoLoopGate(x, prm)
%
%   Inputs
%     x    samples, a real double array of any shape (N-D too) read as one signal in column order.
%     prm  structure with the fields (non-empty real double arrays, the first element used):
%            delay  M, the delay in samples, 1 to 2^27 (truncated to a whole number).
%            a      the coefficient of the one-pole lowpass w(n) = y(n) + a w(n - 1).
%            g      the feedback gain.
%
%   Outputs
%     y    the shape of x: y(n) = x(n - M) + g w(n - M) with w(n) = y(n) + a w(n - 1), values before
%          the start 0. The output is late by M samples: x itself is not heard directly. The
%          values of filter(b, d, x(:)) with b = [zeros(1, M) 1 -a] and d = [1 -a zeros(1, M - 1)]
%          less g in d(M + 1): Y(z) = z^-M (1 - a z^-1) / (1 - a z^-1 - g z^-M) X(z).
%
%   It refuses an x that is not a real full double array, a prm that is not a structure or lacks
%   a field, and a delay outside 1 .. 2^27 with an error ("Format error!" and the usage for other
%   than two inputs). It prints nothing.
%
%   Example:
%     p = struct('delay', 2, 'a', 0.5, 'g', 0.5);
%     softEchoLoopGate([1 0 0 0 0 0], p)              % [0 0 1 0 0.5 0.25]
%
%   See also blendEchoLoopGate, multiEchoGate, reflectionGate, linearRecurrenceGate.
