% FRAMEMAGNITUDEGATE Magnitude spectrum (FFT) of each frame, as single floats.
%
%   magSpec = frameMagnitudeGate(frameMat, useHammingWin)
%
%   Inputs
%     frameMat       frameSize x frames matrix, one frame per column (as frameSplitGate returns);
%                    frameSize, the row count, is the FFT length: a power of two from 2 to 2^24.
%     useHammingWin  0: no window; any other whole number: each frame times the Hamming window
%                    0.54 - 0.46 cos(2 pi i / (frameSize - 1)), i = 0 .. frameSize - 1, as
%                    hamming(frameSize). Numbers are truncated toward zero (0.7 is 0).
%
%   Outputs
%     magSpec        frameSize x frames matrix of doubles: the magnitudes of frameSpectrumGate (all
%                    frameSize FFT bins of each column, as abs(fft(frameMat .* window)), transformed
%                    in single precision), each rounded to single precision: the values of
%                    double(single(frameSpectrumGate(frameMat, useHammingWin))).
%
%   It refuses a frameMat that is not a real double matrix or whose row count is no power of two
%   (an empty one included) with an error; inputs after the second are ignored. It prints nothing.
%
%   Example:
%     x = (1:8)';
%     m = frameMagnitudeGate(x, 1);
%     m(1:3)'                     % [17.37 9.3066 1.1569], abs(fft(x .* hamming(8)))(1:3)'
%     isequal(m, double(single(m)))                   % 1
%
%   See also frameSpectrumGate, magnitudeSonogramGate, frameSplitGate, cepstrumFeatureGate.

%!test
%! % against abs(fft(frames .* hamming(64))) in double, each value a single
%! frames = round(500 * cos((1:64)' * [0.2 0.9]) + 50 * ((1:64)' - 32) * [1 -1]);
%! M = frameMagnitudeGate(frames, 1);
%! R = abs(fft(frames .* hamming(64)));
%! assert(max(abs(M - R) ./ max(R)) < 1e-6);
%! assert(M, double(single(M)));
%!error <real, full double array> frameMagnitudeGate (int16 (ones (8, 2)), 0)
