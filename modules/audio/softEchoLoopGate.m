% SOFTECHOLOOPGATE Comb filter echo with a lowpass in its feedback, for reverb.
%
%   y = softEchoLoopGate(x, prm)
%
%   Echoes only, late by M samples: y(1:M) is 0 and x itself is not heard; x + y is the direct
%   sound with its echoes. A matrix is one signal in column order.
%   Stability: the loop's gain at 0 Hz is g / (1 - a). For a and g of 0 or more the echoes die
%   out only when a + g < 1: with a = 0.5, the impulse response settles at a constant level for
%   g = 0.5 and grows without bound for g = 0.7.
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

%!test
%! % impulse response by hand: M = 3, a = 0.4, g = 0.5
%! p = struct('delay', 3, 'a', 0.4, 'g', 0.5);
%! h = softEchoLoopGate([1 zeros(1, 9)], p);
%! assert(h, [0 0 0 1 0 0 0.5 0.2 0.08 0.282], 1e-15);
%! % a signal against filter([zeros(1, M) 1 -a], [1 -a zeros(1, M - 2) -g], x)
%! x = round(1000 * sin(0.3 * (1:300)') .* cos(0.013 * (1:300)'));
%! want = filter([0 0 0 1 -0.4], [1 -0.4 0 -0.5], x);
%! assert(softEchoLoopGate(x, p), want, 1e-12 * max(abs(want)));
%!error <prm.delay must be a number from 1>
%! softEchoLoopGate (1:5, struct ('delay', 0, 'a', 0.5, 'g', 0.5))
%!error <prm must be a non-empty structure> softEchoLoopGate (1:5, 3)

%!demo
%! % impulse response at 8 kHz, delay 5 ms, both with a loop gain of 0.9 at 0 Hz: with a
%! % lowpass in the loop (a = 0.5, g = 0.45) each echo is smeared, with none (a = 0, g = 0.9)
%! % it stays a pulse
%! fs = 8000;
%! x = [1 zeros(1, 399)];
%! t = 1000 * (0:399) / fs;
%! soft = softEchoLoopGate(x, struct('delay', 40, 'a', 0.5, 'g', 0.45));
%! plain = softEchoLoopGate(x, struct('delay', 40, 'a', 0, 'g', 0.9));
%! k = find(plain);
%! clf;
%! plot(t, soft, '.-', t(k), plain(k), 'o');
%! ylim([-0.05 1.05]);
%! legend('a = 0.5, g = 0.45 (lowpass in the loop)', 'a = 0, g = 0.9 (plain comb)');
%! xlabel('Time (ms)');
%! ylabel('Amplitude');
%! title('softEchoLoopGate impulse response, delay 5 ms');
