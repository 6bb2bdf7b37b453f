% MAGNITUDESONOGRAMGATE Spectrogram of a wave: FFT magnitude of each frame.
%
%   absSpecgram = magnitudeSonogramGate(wave, frameSize, overlap, paddedSize, useHammingWin)
%
%   Samples: give integer sample values (y * 2^(nbits - 1)). Samples in [-1, 1) from
%   soundFileLoadGate or audioread give magnitudes 2^(nbits - 1) times smaller: 90.3 dB lower for
%   16 bits.
%
%   Inputs
%     wave           samples of one channel, a row or a column (integer sample values, 8-bit
%                    -128..127 or 16-bit -32768..32767); pass x(:, 1) or mean(x, 2) of a stereo
%                    recording.
%     frameSize      samples per frame, a whole number of 1 or more.
%     overlap        samples shared by neighbouring frames, 0 .. frameSize - 1; frames start every
%                    hop = frameSize - overlap samples.
%     paddedSize     FFT length, a power of two from 2 to 2^24 and at least frameSize; each frame is
%                    zero-padded to it.
%     useHammingWin  0: no window; any other whole number: each frame times the Hamming window
%                    0.54 - 0.46 cos(2 pi i / (frameSize - 1)), i = 0 .. frameSize - 1, as
%                    hamming(frameSize) (0.08 for a frame of one sample). Numbers are truncated
%                    toward zero (0.7 is 0).
%
%   Outputs
%     absSpecgram    paddedSize/2 + 1 x frames matrix: column k holds the magnitudes of the FFT bins
%                    0 .. paddedSize/2 of frame k (row r is the frequency (r - 1) fs / paddedSize
%                    for a wave sampled at fs), as abs(fft(frame .* window, paddedSize)) in double
%                    precision. Whole frames only: fix((n - overlap) / hop) of them for n samples,
%                    frame k from sample (k - 1) hop + 1; a wave shorter than one frame gives
%                    paddedSize/2 + 1 x 0.
%
%   It refuses a wave with more than one row and column, a frameSize below 1, an overlap outside
%   0 .. frameSize - 1, a paddedSize that is no power of two or is below frameSize, and an output
%   of more than 2^27 values, with an error; inputs after the fifth are ignored. It prints nothing.
%
%   Example:
%     f = fullfile(fileparts(which('magnitudeSonogramGate')), 'speech.wav');
%     [y, fs, nbits] = soundFileLoadGate(f);
%     S = magnitudeSonogramGate(y * 2^(nbits - 1), 512, 256, 512, 1);
%     size(S)                     % [257 366]: bins 0 .. 256, 366 frames of 32 ms every 16 ms
%     S = magnitudeSonogramGate(1:10, 4, 2, 8, 0);
%     S(:, 1)'                    % [10 7.2545 2.8284 2.7153 2], abs(fft(1:4, 8))(1:5)
%
%   See also frameSpectrumGate, frameMagnitudeGate, frameSplitGate, cepstrumFeatureGate.

%!test
%! % frames of 200 samples every 120, Hamming window, zero-padded to 256: abs(fft) by hand
%! x = round(8000 * sin(2 * pi * 0.05 * (0:999)) + 3000 * cos(0.3 * (0:999) .^ 1.2));
%! S = magnitudeSonogramGate(x, 200, 80, 256, 1);
%! idx = (1:200)' + (0:6) * 120;            % fix((1000 - 80) / 120) = 7 whole frames
%! R = abs(fft(x(idx) .* hamming(200), 256));
%! assert(size(S), [129 7]);
%! assert(S, R(1:129, :), 1e-12 * max(R(:)));
%!test
%! % a tone on bin 8 of 64, no window: its whole energy in row 9
%! S = magnitudeSonogramGate(1000 * cos(2 * pi * 8 * (0:127) / 64), 64, 0, 64, 0);
%! assert(S(9, :), [32000 32000], 1e-9);
%! assert(S([1:8, 10:33], :), zeros(32, 2), 1e-9);
%!error <paddedSize must be a power of two> magnitudeSonogramGate (1:10, 4, 2, 6, 0)
%!error <overlap must be from 0 to frameSize - 1> magnitudeSonogramGate (1:10, 4, 4, 8, 0)

%!demo
%! % spectrogram of the example recording in dB: 32 ms Hamming frames every 8 ms
%! f = fullfile(fileparts(which('magnitudeSonogramGate')), 'speech.wav');
%! [y, fs, nbits] = soundFileLoadGate(f);
%! S = magnitudeSonogramGate(y * 2^(nbits - 1), 512, 384, 512, 1);
%! dB = 20 * log10(S + 1);
%! t = (256 + 128 * (0:columns(S) - 1)) / fs;     % frame centres
%! fr = (0:rows(S) - 1) * fs / 512;
%! clf;
%! imagesc(t, fr, dB, max(dB(:)) + [-80 0]);
%! axis xy;
%! c = colorbar;
%! ylabel(c, 'Magnitude (dB)');
%! xlabel('Time (s)');
%! ylabel('Frequency (Hz)');
%! title('Spectrogram of speech.wav (32 ms frames)');
