% MAGNITUDESONOGRAMGATE Magnitude spectrogram of a wave: FFT spectrum of each frame, zero-padded.
%   absSpecgram = magnitudeSonogramGate(wave, frameSize, overlap, paddedSize, useHammingWin)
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
%     [y, fs, nbits] = soundFileLoadGate('examples/speech.wav');
%     S = magnitudeSonogramGate(y * 2^(nbits - 1), 512, 256, 512, 1);
%     size(S)                     % [257 366]: bins 0 .. 256, 366 frames of 32 ms every 16 ms
%     S = magnitudeSonogramGate(1:10, 4, 2, 8, 0);
%     S(:, 1)'                    % [10 7.2545 2.8284 2.7153 2], abs(fft(1:4, 8))(1:5)
%
%   See also frameSpectrumGate, frameMagnitudeGate, frameSplitGate, cepstrumFeatureGate.
