% LOUDNESSCROSSINGEDGEGATE End point detection by volume and zero crossings: first and last sample.
%   ep = loudnessCrossingEdgeGate(wave, fs, unused)
%
%   Inputs
%     wave     vector of integer sample values (8-bit -128..127 or 16-bit -32768..32767), one
%              channel; each is rounded to an integer. Its largest sample must be above 1.
%     fs       sample rate in Hz, a whole number of 1 or more; not used otherwise.
%     unused   required, never read (any value).
%
%   Outputs
%     ep       1 x 2 row, 1-based samples at the middle of the first and last frame of the
%              utterance: 80 (k - 1) + 160 for frame k. Frames hold 320 samples and start
%              every 80 at any rate. 1 x 0 for a wave shorter than one frame.
%
%   With each frame's volume (the sum of |x - m|, m the median truncated) and zero-crossing
%   count (neighbouring samples of strictly opposite sign), and their largest values V and Z:
%   the utterance runs from the first to the last frame whose volume is above V / 8, grows over
%   neighbouring frames above V / 16, then over neighbouring frames with more than 0.4 Z
%   crossings (so unvoiced sounds at the edges are kept, and so is steady noise). It refuses any
%   number of inputs but three and a wave whose samples are all 1 or less ("Input wave signals
%   are not likely to be integers ..."). Samples so large that a frame's volume leaves the int
%   range end with an error that is also written to /tmp/error.log, after "Saved error log at
%   /tmp/error.log..." is printed.
%
%   Example:
%     fs = 16000; y = zeros(24000, 1);                                 % 1.5 s of silence
%     y(8001:16000) = round(8000 * sin(2 * pi * 200 * (0:7999)' / fs));  % 200 Hz, 0.5 to 1 s
%     ep = loudnessCrossingEdgeGate(y, fs, [])   % [7920 16080]: frames 98 to 200
%
%   See also loudnessEdgeGate, crossingCountGate, utteranceBoundsGate, handsetSpeechEdgeGate.
