% UTTERANCEBOUNDSGATE End point detection of a sentence by frame energy: first and last sample.
%   ep = utteranceBoundsGate(wave, fs, nbits)
%
%   Inputs
%     wave   vector of samples (doubles, one channel; integer sample values or any scale).
%     fs     sample rate in Hz, a whole number of 1 or more.
%     nbits  required, not used.
%
%   Outputs
%     ep     1 x 2 row, 1-based: the first sample of the first frame and the last sample of
%            the last frame of the sentence. Frames hold 256 samples and start every 170 at
%            any rate: frame k holds samples 170 (k - 1) + 1 to 170 (k - 1) + 256. 1 x 0 when
%            nothing is found (a wave shorter than one frame, or silent).
%
%   After the mean of the wave is removed, each frame's energy is 10 log10 of its mean square.
%   Frames within 20 dB of the loudest form characters, split at gaps between loud frames (not
%   at a gap right after the first loud frame); characters of at most fix(fs / 1600) frames are
%   dropped, the others grow over neighbouring frames within 30 dB of the loudest. The sentence
%   runs from the first character to the last (of at most 100; beyond that it prints "Warning:
%   some characters are not recorded due to limited length!"). It refuses any number of inputs
%   but three.
%
%   Example:
%     fs = 16000; y = zeros(24000, 1);                                 % 1.5 s of silence
%     y(8001:16000) = round(8000 * sin(2 * pi * 200 * (0:7999)' / fs));  % 200 Hz, 0.5 to 1 s
%     ep = utteranceBoundsGate(y, fs, 16)   % [7821 16236]: frames 47 to 95
%
%   See also loudnessEdgeGate, loudnessCrossingEdgeGate, handsetSpeechEdgeGate.
