% LOUDNESSSLOPEEDGEGATE End points (endpoint, end-point) by volume and slopes.
%
%   [sampleIndex, frameIndex] = loudnessSlopeEdgeGate(y, fs)
%   [sampleIndex, frameIndex] = loudnessSlopeEdgeGate(y, fs, nbits)
%   [sampleIndex, frameIndex] = loudnessSlopeEdgeGate(y, fs, nbits, epdParam)
%
%   Traps
%     Integer samples: y holds integer sample values; multiply the [-1, 1) samples of
%     soundFileLoadGate or audioread by 2^(nbits - 1). A wave within [-1, 1] is refused
%     ("... not likely to be integers ... use wavReadInt.m": that is no Octave function).
%     sampleIndex holds the middles of the first and last speech frame, as loudnessEdgeGate's.
%
%   Inputs
%     y            vector of integer sample values (8-bit -128..127 or 16-bit -32768..32767),
%                  one channel; each is rounded to an integer. Its largest sample must be
%                  above 1.
%     fs           sample rate in Hz, a whole number of 1 or more (63 or more without
%                  epdParam, so that the default frame holds a sample).
%     nbits        bits per sample; not used.
%     epdParam     optional structure ([] or omitted: the defaults) with all ten fields of
%                  loudnessEdgeGate's epdParam (see its help): frameSize (default
%                  fix(fs / 62.5)), overlap (0), volRatio (10, not used here), vhRatio (10,
%                  not 0), diffOrder (4, 1 to 5), volWeight (0.5) and extendNum (1) not used,
%                  minSegment (0.05 s), maxSilBetweenWord (0.7 s), minLastWordDuration (0.1 s).
%
%   Outputs
%     sampleIndex  1 x 2 row, 1-based samples near the middle of the first and last speech
%                  frame: (k - 1) hop + fix(frameSize / 2) for frame k, with
%                  hop = frameSize - overlap. 1 x 0 when nothing is found.
%     frameIndex   1 x 2 row, 1-based first and last speech frame; frame k holds samples
%                  (k - 1) hop + 1 to (k - 1) hop + frameSize. 1 x 0 when nothing is found.
%
%   As loudnessEdgeGate, but a frame's value is the mean of its volume (the sum of |x - m|, m
%   the median truncated) and slopeSumGate(frame, diffOrder), truncated, and the threshold is
%   low + (high - low) / vhRatio. The differences weigh high-frequency sounds (such as
%   fricatives) more than volume alone does. It refuses fewer than two or more than four inputs,
%   a y whose samples are all 1 or less ("Input wave signals are not likely to be integers
%   ..."), a missing epdParam field ("Field not exist!"), bad framing and a diffOrder outside 1
%   to 5 ("Unsupported order!", also printed). Samples so large that a frame's volume leaves the
%   int range end with an error that is also written to /tmp/error.log, after "Saved error log
%   at /tmp/error.log..." is printed.
%
%   Example:
%     fs = 16000; y = zeros(24000, 1);                                 % 1.5 s of silence
%     y(8001:16000) = round(8000 * sin(2 * pi * 200 * (0:7999)' / fs));  % 200 Hz, 0.5 to 1 s
%     [sampleIndex, frameIndex] = loudnessSlopeEdgeGate(y, fs, 16)   % [8064 16000], [32 63]
%     p = struct('frameSize', 512, 'overlap', 256, 'volRatio', 10, 'vhRatio', 10, ...
%       'diffOrder', 2, 'volWeight', 0.5, 'extendNum', 1, 'minSegment', 0.05, ...
%       'maxSilBetweenWord', 0.7, 'minLastWordDuration', 0.1);
%     [sampleIndex, frameIndex] = loudnessSlopeEdgeGate(y, fs, 16, p)   % [7936 16128], [31 63]
%
%   See also loudnessEdgeGate, slopeSumGate, loudnessEdgeAltGate, loudnessCrossingEdgeGate,
%   utteranceBoundsGate, handsetSpeechEdgeGate.

%!test
%! % a burst in noise: the first and last frame whose mean of volume and sum of absolute
%! % fourth differences lies above low + (high - low) / 10, computed by hand
%! fs = 16000; n = 20000;
%! x = round(20 * randn(n, 1));                        % background noise
%! s = (5000:12000)';
%! x(s) = x(s) + round(3000 * sin(2 * pi * 300 * s / fs));   % a burst of 300 Hz
%! [sampleIndex, frameIndex] = loudnessSlopeEdgeGate(x, fs, 16);
%! frames = reshape(x(1:fix(n / 256) * 256), 256, []);
%! volume = sum(abs(frames - fix(median(frames))));
%! value = fix((volume + sum(abs(diff(frames, 4)))) / 2);
%! k = max(1, round(columns(frames) / 32)); v = sort(value);
%! low = v(k); high = v(end - k + 1);
%! speech = find(value > low + fix((high - low) / 10));
%! assert(frameIndex, speech([1 end]));
%! assert(sampleIndex, (frameIndex - 1) * 256 + 128);

%!error <not likely to be integers> loudnessSlopeEdgeGate (rand (1, 1000), 16000)
%!error <Usage: mfcc = loudnessSlopeEdgeGate> loudnessSlopeEdgeGate (1:1000)

%!demo
%! % speech.wav with 0.5 s of silence added at each end:
%! % the middles of the first and last speech frame
%! f = fullfile(fileparts(which('loudnessSlopeEdgeGate')), 'speech.wav');
%! [y, fs, nbits] = soundFileLoadGate(f);
%! x = [zeros(fs / 2, 1); y * 2^(nbits - 1); zeros(fs / 2, 1)];   % integer sample values
%! [sampleIndex, frameIndex] = loudnessSlopeEdgeGate(x, fs, nbits);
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
%! title('loudnessSlopeEdgeGate: middles of the first and last speech frame');
%! legend([hb(1), he(1)], 'begin', 'end');
