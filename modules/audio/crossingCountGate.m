% CROSSINGCOUNTGATE Zero-crossing count of a wave (zero crossings).
%
%   output = crossingCountGate(wave)
%
%   Inputs
%     wave    samples, a real double array of any shape read as one signal in column order.
%
%   Outputs
%     output  the number of neighbouring pairs of which one sample is above 0 and the other below
%             0, as sum(w(1:end-1) .* w(2:end) < 0) with w = wave(:): a 0 between a positive and a
%             negative sample makes no crossing, and NaN has no sign. 0 for fewer than 2 samples.
%
%   It refuses a wave that is not a real full double array with an error; it takes exactly one
%   input. It prints nothing.
%
%   Example:
%     crossingCountGate([1 -1 0 1 2 -3])              % 2: 1 to -1 and 2 to -3
%
%   See also frameSplitGate, loudnessCrossingEdgeGate.

%!test
%! % five periods of a sine sampled off its zeros: 9 crossings inside, at t = 0.1, 0.2 .. 0.9
%! assert(crossingCountGate(sin(2 * pi * 5 * ((0:999) + 0.5) / 1000)), 9);
%! % counted by hand: -1 to 4 and 5 to -6 (a 0 between signs makes none)
%! assert(crossingCountGate([3 0 -2 -1 4 0 0 5 -6]), 2);
%! % a matrix is one signal in column order: 2 to -2 across the columns
%! assert(crossingCountGate([1 -2; 2 3]), 2);
%!error <wave must be a real, full double array> crossingCountGate (int8 ([1 -1]))
