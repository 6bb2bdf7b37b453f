% MULTIECHOGATE Multi-tap echo (tapped delay line) of a signal: a sum of delayed, weighted copies.
%   y = multiEchoGate(x, prm)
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
