% LOUDNESSEDGEGATE End point detection by frame volume: first and last sample and frame of speech.
%   [sampleIndex, frameIndex] = loudnessEdgeGate(y, fs)
%   [sampleIndex, frameIndex] = loudnessEdgeGate(y, fs, nbits)
%   [sampleIndex, frameIndex] = loudnessEdgeGate(y, fs, nbits, epdParam)
%
%   Inputs
%     y            vector of integer sample values (8-bit -128..127 or 16-bit -32768..32767),
%                  one channel; each is rounded to an integer. Its largest sample must be
%                  above 1.
%     fs           sample rate in Hz, a whole number of 1 or more (63 or more without
%                  epdParam, so that the default frame holds a sample).
%     nbits        bits per sample; not used.
%     epdParam     optional structure ([] or omitted: the defaults). Given, it must hold all
%                  ten fields (integer fields truncated toward zero; others are ignored):
%                    frameSize    samples per frame; default fix(fs / 62.5), about 16 ms
%                                 (256 at 16 kHz, 128 at 8 kHz).
%                    overlap      samples shared by neighbouring frames, 0 to frameSize - 1;
%                                 default 0. Frames start every hop = frameSize - overlap.
%                    volRatio     a frame is speech when its volume lies above
%                                 low + (high - low) / volRatio (a whole-number division);
%                                 default 10, not 0.
%                    vhRatio      the same for loudnessSlopeEdgeGate (default 10, not 0).
%                    diffOrder    used by loudnessSlopeEdgeGate (default 4).
%                    volWeight, extendNum  carried, not used (defaults 0.5, 1).
%                    minSegment   seconds; a run of speech frames this short or shorter is
%                                 dropped (default 0.05).
%                    maxSilBetweenWord, minLastWordDuration  seconds; the last run is
%                                 dropped when it begins more than maxSilBetweenWord after
%                                 the run before it and lasts at most minLastWordDuration
%                                 (defaults 0.7, 0.1).
%
%   Outputs
%     sampleIndex  1 x 2 row, 1-based samples near the middle of the first and last speech
%                  frame: (k - 1) hop + fix(frameSize / 2) for frame k. 1 x 0 when nothing is
%                  found.
%     frameIndex   1 x 2 row, 1-based first and last speech frame; frame k holds samples
%                  (k - 1) hop + 1 to (k - 1) hop + frameSize. 1 x 0 when nothing is found.
%
%   A frame's volume is the sum of |x - m| over its samples, m their median truncated to a whole
%   number; low and high are the k-th smallest and largest volumes of the wave,
%   k = round(frames / 32), at least 1. Seconds become round(seconds fs / hop) frames. The
%   speech found begins about half a frame before sampleIndex(1) and ends about half a frame
%   after sampleIndex(2). It refuses fewer than two or more than four inputs, a y whose samples
%   are all 1 or less ("Input wave signals are not likely to be integers ..."), a missing
%   epdParam field ("Field not exist!") and bad framing. Samples so large that a frame's volume
%   leaves the int range end with an error that is also written to /tmp/error.log, after "Saved
%   error log at /tmp/error.log..." is printed.
%
%   Example:
%     fs = 16000; y = zeros(24000, 1);                                 % 1.5 s of silence
%     y(8001:16000) = round(8000 * sin(2 * pi * 200 * (0:7999)' / fs));  % 200 Hz, 0.5 to 1 s
%     [sampleIndex, frameIndex] = loudnessEdgeGate(y, fs, 16)   % [8064 16000], [32 63]
%
%   See also loudnessSlopeEdgeGate, loudnessEdgeAltGate, loudnessCrossingEdgeGate,
%   utteranceBoundsGate, handsetSpeechEdgeGate, contourTrackGate.
