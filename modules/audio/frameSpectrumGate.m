% FRAMESPECTRUMGATE Magnitude spectrum (FFT) of each frame of a frame matrix, Hamming window or not.
%   magSpec = frameSpectrumGate(frameMat, useHammingWin)
%
%   Inputs
%     frameMat       frameSize x frames matrix, one frame per column (as frameSplitGate returns);
%                    frameSize, the row count, is the FFT length: a power of two from 2 to 2^24.
%     useHammingWin  0: no window; any other whole number: each frame times the Hamming window
%                    0.54 - 0.46 cos(2 pi i / (frameSize - 1)), i = 0 .. frameSize - 1, as
%                    hamming(frameSize). Numbers are truncated toward zero (0.7 is 0).
%
%   Outputs
%     magSpec        frameSize x frames matrix of doubles: column k holds the magnitudes of all
%                    frameSize FFT bins of frame k, as abs(fft(frameMat .* window)). The frames are
%                    windowed and transformed in single precision, so the magnitudes agree with
%                    fft's to a few parts in 10^7 of a column's largest one.
%
%   It refuses a frameMat that is not a real double matrix or whose row count is no power of two
%   (an empty one included) with an error; inputs after the second are ignored. It prints nothing.
%
%   Example:
%     x = (1:8)';
%     frameSpectrumGate(x, 0)'    % [36 10.4525 5.6569 4.3296 4 4.3296 5.6569 10.4525], abs(fft(x))'
%     size(frameSpectrumGate([x, 2 * x, 3 * x], 1))   % [8 3]
%
%   See also frameMagnitudeGate, magnitudeSonogramGate, frameSplitGate.
