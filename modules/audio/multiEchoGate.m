% MULTIECHOGATE Multi-tap echo: a delay line of weighted, delayed copies.
%
%   y = multiEchoGate(x, prm)
%
%   Echoes only: y holds the taps, not x itself; x + y is the direct sound with its echoes. A
%   matrix is one signal in column order: the echoes of one column run on into the next.
%
%   Inputs
%     x    samples, a real double array of any shape (N-D too) read as one signal in column order.
%     prm  structure with the fields (non-empty real double arrays):
%            delay  the step of each tap from the one before, in samples (truncated to whole
%                   numbers): the first 1 or more, the others 0 or more; the taps lie at
%                   D = cumsum(delay) samples, at most 2^27 in all.
%            gain   the weight of each tap, at least as many elements as delay (further ones are
%                   ignored).
%
%   Outputs
%     y    the shape of x: y(i) = sum over taps j of gain(j) x(i - D(j)), x taken as 0 before its
%          start. Only the taps are heard, not x itself: add x for the direct sound. The values of
%          filter(h, 1, x(:)) with h(D(j) + 1) = gain(j) (summed where taps coincide), 0 elsewhere.
%
%   It refuses an x that is not a real full double array, a prm that is not a structure or lacks
%   a field, delays outside the ranges above and fewer gains than delays with an error ("Format
%   error!" and the usage for other than two inputs). It prints nothing.
%
%   Example:
%     p = struct('delay', [1 2], 'gain', [0.5 0.25]);  % taps 1 and 1 + 2 samples late
%     multiEchoGate([1 0 0 0 0 0], p)                 % [0 0.5 0 0.25 0 0]
%
%   See also blendEchoLoopGate, softEchoLoopGate, reflectionGate.

%!test
%! % impulse response by hand: taps at 3, 3 + 2 and 3 + 2 + 4 samples
%! p = struct('delay', [3 2 4], 'gain', [0.5 -0.25 0.125]);
%! h = [0 0 0 0.5 0 -0.25 0 0 0 0.125];
%! assert(multiEchoGate([1 zeros(1, 11)], p), [h 0 0]);
%! % a signal against filter(h, 1, x)
%! x = round(1000 * sin(0.3 * (1:300)') .* cos(0.013 * (1:300)'));
%! assert(multiEchoGate(x, p), filter(h, 1, x), 1e-12 * max(abs(x)));
%!error <prm.gain must have at least as many elements as prm.delay>
%! multiEchoGate (1:5, struct ('delay', [1 2], 'gain', 0.5))
%!error <prm.delay\(1\) must be at least 1> multiEchoGate (1:5, struct ('delay', 0, 'gain', 0.5))

%!demo
%! % impulse response at 8 kHz: taps 50, 50 + 30 and 50 + 30 + 70 ms late
%! fs = 8000;
%! p = struct('delay', [0.05 0.03 0.07] * fs, 'gain', [0.8 -0.5 0.3]);
%! h = multiEchoGate([1 zeros(1, 1599)], p);
%! t = 1000 * (0:1599) / fs;
%! k = find(h);
%! clf;
%! stem(t(k), h(k));
%! xlim([0 200]);
%! ylim([-1 1]);
%! xlabel('Time (ms)');
%! ylabel('Amplitude');
%! title('multiEchoGate impulse response (three taps)');
