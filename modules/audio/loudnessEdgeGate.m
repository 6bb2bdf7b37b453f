% LOUDNESSEDGEGATE VAD: end points (endpoint, end-point) of speech by volume.
%
%   [sampleIndex, frameIndex] = loudnessEdgeGate(y, fs)
%   [sampleIndex, frameIndex] = loudnessEdgeGate(y, fs, nbits)
%   [sampleIndex, frameIndex] = loudnessEdgeGate(y, fs, nbits, epdParam)
%
%   Traps
%     Integer samples: y holds integer sample values; multiply the [-1, 1) samples of
%     soundFileLoadGate or audioread by 2^(nbits - 1). A wave within [-1, 1] is refused
%     ("... not likely to be integers ... use wavReadInt.m": that is no Octave function).
%     sampleIndex holds the middles of the first and last speech frame: the speech found
%     begins about half a frame (8 ms at 16 kHz) before sampleIndex(1) and ends as much after
%     sampleIndex(2). Frames hold fix(fs / 62.5) samples; nbits is not used.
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

%!test
%! % a burst in noise: the first and last frame whose volume (sum of |x - m|, m the frame's
%! % median truncated) lies above low + (high - low) / 10, computed by hand
%! fs = 16000; n = 20000;
%! x = round(20 * randn(n, 1));                        % background noise
%! s = (5000:12000)';
%! x(s) = x(s) + round(3000 * sin(2 * pi * 300 * s / fs));   % a burst of 300 Hz
%! [sampleIndex, frameIndex] = loudnessEdgeGate(x, fs, 16);
%! frames = reshape(x(1:fix(n / 256) * 256), 256, []);
%! volume = sum(abs(frames - fix(median(frames))));
%! k = max(1, round(columns(frames) / 32)); v = sort(volume);
%! low = v(k); high = v(end - k + 1);
%! speech = find(volume > low + fix((high - low) / 10));
%! assert(frameIndex, speech([1 end]));
%! assert(sampleIndex, (frameIndex - 1) * 256 + 128);

%!error <not likely to be integers> loudnessEdgeGate (rand (1, 1000), 16000)
%!error <Field not exist> loudnessEdgeGate (1000 * sin (1:4000), 16000, 16, struct ('overlap', 0))

%!demo
%! % speech.wav with 0.5 s of silence added at each end:
%! % the middles of the first and last speech frame
%! f = fullfile(fileparts(which('loudnessEdgeGate')), 'speech.wav');
%! [y, fs, nbits] = soundFileLoadGate(f);
%! x = [zeros(fs / 2, 1); y * 2^(nbits - 1); zeros(fs / 2, 1)];   % integer sample values
%! [sampleIndex, frameIndex] = loudnessEdgeGate(x, fs, nbits);
%! b = (sampleIndex(1) - 1) / fs; e = (sampleIndex(2) - 1) / fs;
%! t = (0:numel(x) - 1) / fs; top = 2^(nbits - 1);
%! clf;
%! plot(t, x, 'color', [0.6 0.6 0.6]);
%! hold on;
%! hb = plot([b; b], [-top; top] * ones(size(b)), 'color', [0 0.6 0], 'linewidth', 2);
%! he = plot([e; e], [-top; top] * ones(size(e)), 'r', 'linewidth', 2);
%! hold off;
%! axis([0, t(end), -top, top]);
%! xlabel('Time (s)'); ylabel('Amplitude (sample value)');
%! title('loudnessEdgeGate: middles of the first and last speech frame');
%! legend([hb(1), he(1)], 'begin', 'end');
