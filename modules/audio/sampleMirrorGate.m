% SAMPLEMIRRORGATE Flips a frame in time when its second half deviates more.
%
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

%!test
%! % by hand: flipped when sum(abs(v(h + 1:n) - m)) > sum(abs(v(1:h) - m)), h = fix(n / 2)
%! frames = {[3 1 4 1 5 9 2 6], [9 2 6 5 3 5 8], [2 7 1 8 2 8]', [1 2 3 4 5 6 7], [4 0 0 4]};
%! for k = 1:numel(frames)
%!   v = frames{k}(:);
%!   m = mean(v);
%!   h = fix(numel(v) / 2);
%!   want = frames{k};
%!   if sum(abs(v(h + 1:end) - m)) > sum(abs(v(1:h) - m))
%!     want(:) = flipud(v);
%!   end
%!   assert(sampleMirrorGate(frames{k}), want);
%! end
%!error <frame must be a real, full double array> sampleMirrorGate (sparse ([1 2 3]))
