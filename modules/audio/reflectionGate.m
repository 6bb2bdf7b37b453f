% REFLECTIONGATE Echo by a feedback delay (IIR comb filter) of a wave.
%
%   out = reflectionGate(wave, fs, delay, gain)
%
%   Inputs
%     wave   samples of one channel, a row or a column; pass x(:, 1) or mean(x, 2) of a stereo
%            recording.
%     fs     sample rate in Hz, a number of 1 or more (truncated to a whole number).
%     delay  echo delay in seconds, 0 or more: d = round(delay * fs) samples, halves away from zero.
%     gain   feedback gain, the first element of a real double array (0.5: each echo at half the
%            level of the one before).
%
%   Outputs
%     out    column of the wave's length: out(t) = wave(t) for t <= d, then
%            out(t) = wave(t) + gain out(t - d), as filter(1, [1 zeros(1, d - 1) -gain], wave(:));
%            wave(:) unchanged for d = 0 or d at least the wave's length.
%
%   It refuses a wave with more than one row and column, an fs below 1, a negative or NaN delay
%   and an empty gain with an error; it takes exactly four inputs. It prints nothing.
%
%   Example:
%     out = reflectionGate([1 0 0 0 0 0], 1000, 0.002, 0.5);  % a delay of 2 samples at 1 kHz
%     out'                        % [1 0 0.5 0 0.25 0]
%
%   See also multiEchoGate, blendEchoLoopGate, softEchoLoopGate, linearRecurrenceGate.

%!test
%! % impulse response by hand: d = 3 samples, echoes times -0.6 each
%! h = reflectionGate([1 zeros(1, 9)], 1000, 0.003, -0.6);
%! assert(h, [1 0 0 -0.6 0 0 0.36 0 0 -0.216]', 1e-15);
%! % a wave against filter(1, [1 zeros(1, d - 1) -gain], wave(:)), d = 0.0125 * 8000 = 100
%! w = round(2000 * sin(0.05 * (1:1000)) .* exp(-(1:1000) / 300));
%! assert(reflectionGate(w, 8000, 0.0125, 0.8), filter(1, [1 zeros(1, 99) -0.8], w'), 1e-9);
%!error <delay must be 0 or more seconds> reflectionGate (1:5, 1000, -0.001, 0.5)
%!error <gain must have at least 1 element> reflectionGate (1:5, 1000, 0.001, [])

%!demo
%! % impulse response at 8 kHz: an echo every 10 ms, each at 0.7 times the one before
%! fs = 8000;
%! h = reflectionGate([1 zeros(1, 799)], fs, 0.01, 0.7);
%! t = 1000 * (0:799) / fs;
%! k = find(h);
%! clf;
%! stem(t(k), h(k));
%! xlim([-2 100]);
%! ylim([0 1.1]);
%! xlabel('Time (ms)');
%! ylabel('Amplitude');
%! title('reflectionGate impulse response: delay 10 ms, gain 0.7');
