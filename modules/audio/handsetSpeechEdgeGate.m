% HANDSETSPEECHEDGEGATE End point detection of speech in a short handset recording, 0-based.
%   ep = handsetSpeechEdgeGate(wave, fs, nbits)
%
%   Inputs
%     wave   vector of samples (doubles, one channel), scaled to [-1, 1] as soundFileLoadGate
%            and audioread return them, or integer sample values: the result does not depend
%            on the scale.
%     fs     sample rate in Hz, a whole number of 1 or more.
%     nbits  bits per sample (8 or 16); the samples are multiplied by 2^(nbits - 1).
%
%   Outputs
%     ep     1 x 2 row, 0-based first and last sample of speech (add 1 to index wave with
%            them); [-1 -1] when no frame is active.
%
%   Frames hold 256 samples and start every 128 at any rate; each frame's mean is removed. A
%   frame is active when its volume (sum of |x|) is above 0.15 times the largest and its count
%   of zero crossings is below 0.35 times the largest, so steady noise with many crossings is
%   passed over (and a pure tone in digital silence, having the most crossings, gives [-1 -1]).
%   The first floor((0.2 fs - 128) / 128) frames (about 0.2 s) are ignored, and so is a run of
%   active frames that begins right after them; within the first second the first lone active
%   frame and the first lone pair are dropped. With f and l the first and last active frame
%   counted from 0, ep is [max(0, 128 f - 384), min(n - 1, 128 l + 640)] for a wave of n
%   samples. It refuses any number of inputs but three.
%
%   Example:
%     [y, fs, nbits] = soundFileLoadGate('examples/speech.wav');
%     ep = handsetSpeechEdgeGate(y, fs, nbits)   % [3712 86016]: samples 3713 to 86017
%
%   See also utteranceBoundsGate, loudnessCrossingEdgeGate, loudnessEdgeGate,
%   crossingCountGate.
