% FRAMESPLITGATE Framing: whole frames of a wave, one per column, as buffer.
%
%   frameMat = frameSplitGate(y, frameSize, overlap)
%
%   Inputs
%     y          samples, a real double array of any shape read as one signal in column order.
%     frameSize  samples per frame, a number of 1 or more (truncated to a whole number).
%     overlap    samples shared by neighbouring frames, a number below frameSize (truncated to a
%                whole number); frames start every hop = frameSize - overlap samples, and a
%                negative overlap leaves -overlap samples out between frames.
%
%   Outputs
%     frameMat   frameSize x F matrix, F = fix((n - overlap) / hop) whole frames for n samples (0
%                when y is shorter than one frame): column k holds y((k - 1) * hop + (1:frameSize)).
%                A tail too short for a frame is dropped (buffer, of the signal package, would pad
%                it with zeros).
%
%   It refuses a frameSize below 1, an overlap of frameSize or more ("Overlap must be less than
%   frame size!") and an output of more than 2^28 values with an error; it takes exactly three
%   inputs. It prints nothing.
%
%   Example:
%     frameSplitGate(1:10, 4, 2)  % [1 3 5 7; 2 4 6 8; 3 5 7 9; 4 6 8 10]
%     frameSplitGate(1:10, 3, -1) % [1 5; 2 6; 3 7]: a gap of 1 sample, samples 9 and 10 dropped
%
%   See also frameSpectrumGate, frameMagnitudeGate, magnitudeSonogramGate, sampleMirrorGate.

%!test
%! % by indexing: column k holds y((k - 1) * hop + (1:frameSize)), whole frames only
%! y = (1:23) .^ 2;
%! for c = [5 2; 5 0; 4 -3; 23 1; 1 0]'
%!   [n, ov] = deal(c(1), c(2));
%!   hop = n - ov;
%!   F = fix((numel(y) - ov) / hop);
%!   assert(frameSplitGate(y, n, ov), reshape(y((1:n)' + (0:F - 1) * hop), n, F));
%! end
%!assert (size (frameSplitGate (1:3, 4, 2)), [4 0])      % shorter than a frame: no frame
%!error <Overlap must be less than frame size!> frameSplitGate (1:10, 4, 4)
