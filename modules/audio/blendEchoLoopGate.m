% BLENDECHOLOOPGATE Universal comb filter echo: feedback, feedforward and blend.
%
%   y = blendEchoLoopGate(x, prm)
%
%   A matrix is one signal in column order: the echoes of one column run on into the next.
%
%   Inputs
%     x    samples, a real double array of any shape (N-D too) read as one signal in column order.
%     prm  structure with the fields (non-empty real double arrays, the first element used):
%            delay  M, the delay in samples, 1 to 2^27 (truncated to a whole number).
%            bl     blend: the weight of v(n).
%            fb     feedback: the weight of v(n - M) in v(n).
%            ff     feedforward: the weight of v(n - M) in y(n).
%
%   Outputs
%     y    the shape of x: with v(n) = x(n) + fb v(n - M), y(n) = bl v(n) + ff v(n - M) (values
%          before the start 0): the values of
%          filter([bl zeros(1, M - 1) ff], [1 zeros(1, M - 1) -fb], x(:)).
%          fb = 0 gives one echo (FIR comb), ff = 0 repeated echoes (IIR comb), bl = -fb with
%          ff = 1 an allpass.
%
%   It refuses an x that is not a real full double array, a prm that is not a structure or lacks
%   a field, and a delay outside 1 .. 2^27 with an error ("Format error!" and the usage for other
%   than two inputs). It prints nothing.
%
%   Example:
%     p = struct('delay', 2, 'bl', 1, 'fb', 0.5, 'ff', 0);   % echoes 2 samples apart
%     blendEchoLoopGate([1 0 0 0 0 0], p)             % [1 0 0.5 0 0.25 0]
%
%   See also softEchoLoopGate, multiEchoGate, reflectionGate, linearRecurrenceGate.

%!test
%! % impulse response by hand: M = 3, v(n) = x(n) + 0.6 v(n - 3), y(n) = 0.5 v(n) + v(n - 3)
%! p = struct('delay', 3, 'bl', 0.5, 'fb', 0.6, 'ff', 1);
%! h = blendEchoLoopGate([1 zeros(1, 9)], p);
%! assert(h, [0.5 0 0 1.3 0 0 0.78 0 0 0.468], 1e-15);
%! % a matrix, read as one signal, against filter with the same coefficients
%! x = round(1000 * sin(0.3 * (1:300)') .* cos(0.013 * (1:300)'));
%! X = reshape(x, 100, 3);
%! want = filter([0.5 0 0 1], [1 0 0 -0.6], x);
%! assert(blendEchoLoopGate(X, p), reshape(want, 100, 3), 1e-12 * max(abs(want)));
%!error <prm.delay must be a number from 1>
%! blendEchoLoopGate (1:5, struct ('delay', 0, 'bl', 1, 'fb', 0.5, 'ff', 0))
%!error <field 'ff' is missing> blendEchoLoopGate (1:5, struct ('delay', 2, 'bl', 1, 'fb', 0.5))

%!demo
%! % impulse responses, M = 5 samples: one echo, repeated echoes, and an allpass
%! x = [1 zeros(1, 39)];
%! n = 0:39;
%! kinds = {1, 0, 0.7, 'Impulse responses: FIR comb (bl 1, fb 0, ff 0.7)'
%!          1, 0.7, 0, 'IIR comb (bl 1, fb 0.7, ff 0)'
%!          -0.7, 0.7, 1, 'allpass (bl -0.7, fb 0.7, ff 1)'};
%! clf;
%! for k = 1:3
%!   p = struct('delay', 5, 'bl', kinds{k, 1}, 'fb', kinds{k, 2}, 'ff', kinds{k, 3});
%!   subplot(3, 1, k);
%!   stem(n, blendEchoLoopGate(x, p));
%!   ylim([-1 1.1]);
%!   ylabel('Amplitude');
%!   title(kinds{k, 4});
%!   if k < 3
%!     set(gca, 'xticklabel', {});
%!   end
%! end
%! xlabel('Sample');
