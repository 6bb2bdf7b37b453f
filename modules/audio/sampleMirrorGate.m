% SAMPLEMIRRORGATE Reverse a frame in time (flip) when its second half deviates more from its mean.
%   out = sampleMirrorGate(frame)
%
%   Inputs
%     frame  samples, a real double array of any shape read as one vector in column order.
%
%   Outputs
%     out    the shape of frame: with the n values v, their mean m and h = fix(n / 2), the values
%            in reverse order (v(end:-1:1)) when sum(abs(v(h+1:n) - m)) > sum(abs(v(1:h) - m)),
%            so for an odd n the middle value counts with the second half; otherwise the frame
%            unchanged.
%
%   It refuses a frame that is not a real full double array with an error; it takes exactly one
%   input. It prints nothing.
%
%   Example:
%     sampleMirrorGate([1 1 1 5])                     % [5 1 1 1]: reversed
%     sampleMirrorGate([5 1 1 1])                     % [5 1 1 1]: unchanged
%
%   See also frameSplitGate, centreSignalGate.
