% FRAMESPECTRUMGATE Magnitude spectrum (FFT) of each frame (column).
%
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

%!test
%! % against abs(fft) in double, windowed or not: single precision, to 1e-6 of each column's peak
%! t = (1:256)';
%! frames = round(1000 * sin(t * [0.1 0.37 1.3]) + 200 * cos(t .^ 1.1 * [1 2 3]));
%! for win = {0, ones(256, 1); 1, hamming(256)}'
%!   M = frameSpectrumGate(frames, win{1});
%!   R = abs(fft(frames .* win{2}));
%!   assert(size(M), [256 3]);
%!   assert(max(abs(M - R) ./ max(R)) < 1e-6);
%! end
%!error <must be a power of two> frameSpectrumGate (ones (6, 2), 0)

%!demo
%! % one frame of 1024 samples at 8 kHz: a 440 Hz tone with a 1320 Hz one 40 dB weaker
%! fs = 8000;
%! x = 10000 * sin(2 * pi * 440 * (0:1023)' / fs) + 100 * sin(2 * pi * 1320 * (0:1023)' / fs);
%! f = (0:512) * fs / 1024;
%! plain = frameSpectrumGate(x, 0);
%! ham = frameSpectrumGate(x, 1);
%! clf;
%! plot(f, 20 * log10(plain(1:513)), f, 20 * log10(ham(1:513)));
%! xlim([0 2000]);
%! legend('no window', 'Hamming window');
%! xlabel('Frequency (Hz)');
%! ylabel('Magnitude (dB)');
%! title('Spectrum of one frame: 440 Hz + 1320 Hz at -40 dB');
