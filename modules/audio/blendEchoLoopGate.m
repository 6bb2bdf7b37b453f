% BLENDECHOLOOPGATE Universal comb filter of a signal: echo with feedback, feedforward and blend.
%   y = blendEchoLoopGate(x, prm)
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
