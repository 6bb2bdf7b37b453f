% LOUDNESSEDGEALTGATE End point detection by two volume thresholds: every begin and end frame.
%   epIndex = loudnessEdgeAltGate(wave, fs)
%
%   Inputs
%     wave     vector of integer sample values (8-bit -128..127 or 16-bit -32768..32767), one
%              channel; each is rounded to an integer. Its largest sample must exceed its
%              smallest by more than 2.
%     fs       sample rate in Hz, a whole number of 1 or more; not used otherwise.
%
%   Outputs
%     epIndex  1 x 2r row of 1-based frame indices, the first and last frame of each of the r
%              runs of speech in turn: [begin1 end1 begin2 end2 ...]. Frames hold 512 samples
%              and start every 320 at any rate: frame k holds samples 320 (k - 1) + 1 to
%              320 (k - 1) + 512. 1 x 0 for a wave shorter than one frame.
%
%   A frame's volume is the sum of |x - m| over its samples, m their median truncated. With the
%   largest volume M and the smallest m, the upper and lower thresholds are 2 fix(M / 8) and
%   fix(M / 8) when 20 m > fix(M / 4), else 20 m and 10 m; when the upper one is below M / 128
%   they become 2 fix(M / 128) and fix(M / 128). Frames at or above the upper threshold are
%   speech, and each run of them grows over its neighbours at or above the lower one. It refuses
%   any number of inputs but two and a wave of too small a range ("The range of the given wave
%   vector is too small! ..."). Samples so large that a frame's volume leaves the int range end
%   with an error that is also written to /tmp/error.log, after "Saved error log at
%   /tmp/error.log..." is printed.
%
%   Example:
%     fs = 16000; y = zeros(24000, 1);                                 % 1.5 s of silence
%     y(8001:16000) = round(8000 * sin(2 * pi * 200 * (0:7999)' / fs));  % 200 Hz, 0.5 to 1 s
%     epIndex = loudnessEdgeAltGate(y, fs)   % [25 50]: samples 7681 to 16192
%
%   See also loudnessEdgeGate, loudnessSlopeEdgeGate, loudnessCutoffGate, runSpansGate.
