% LOUDNESSEDGEALTGATE End points (endpoint, end-point) of all runs amid silence.
%
%   epIndex = loudnessEdgeAltGate(wave, fs)
%
%   Traps
%     Integer samples: wave holds integer sample values; multiply the [-1, 1) samples of
%     soundFileLoadGate or audioread by 2^(nbits - 1). A wave whose range is 2 or less is
%     refused ("The range of the given wave vector is too small!").
%     Frame numbers, not samples: frames hold 512 samples and start every 320 at any rate,
%     so frame k holds samples 320 (k - 1) + 1 to 320 (k - 1) + 512.
%     Every run: [begin1 end1 begin2 end2 ...], one pair per run of speech (speech.wav: 10
%     runs); the other detectors give one begin and one end.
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

%!test
%! % a burst in noise: the frames at or above the upper threshold, grown over neighbours at or
%! % above the lower one, computed by hand
%! fs = 16000; n = 20000;
%! x = round(20 * randn(n, 1));                        % background noise
%! s = (5000:12000)';
%! x(s) = x(s) + round(3000 * sin(2 * pi * 300 * s / fs));   % a burst of 300 Hz
%! epIndex = loudnessEdgeAltGate(x, fs);
%! frames = fix((n - 512) / 320) + 1; volume = zeros(1, frames);
%! for j = 1:frames
%!   fr = x((j - 1) * 320 + (1:512));
%!   volume(j) = sum(abs(fr - fix(median(fr))));
%! end
%! M = max(volume); m = min(volume);
%! if 20 * m > fix(M / 4), upper = 2 * fix(M / 8); lower = fix(M / 8);
%! else upper = 20 * m; lower = 10 * m; end
%! if upper < M / 128, upper = 2 * fix(M / 128); lower = fix(M / 128); end
%! speech = find(volume >= upper); first = speech(1); last = speech(end);
%! while first > 1 && volume(first - 1) >= lower, first = first - 1; end
%! while last < frames && volume(last + 1) >= lower, last = last + 1; end
%! assert(epIndex, [first, last]);

%!error <range of the given wave vector is too small> loudnessEdgeAltGate (rand (1, 1000), 16000)
%!error <loudnessEdgeAltGate requires 2 input arguments> loudnessEdgeAltGate (1:1000)

%!demo
%! % speech.wav with 0.5 s of silence added at each end:
%! % the first and last frame of every run of speech
%! f = fullfile(fileparts(which('loudnessEdgeAltGate')), 'speech.wav');
%! [y, fs, nbits] = soundFileLoadGate(f);
%! x = [zeros(fs / 2, 1); y * 2^(nbits - 1); zeros(fs / 2, 1)];   % integer sample values
%! epIndex = loudnessEdgeAltGate(x, fs);      % frames of 512 samples, one every 320
%! b = (epIndex(1:2:end) - 1) * 320 / fs;       % first sample of each begin frame
%! e = ((epIndex(2:2:end) - 1) * 320 + 511) / fs; % last sample of each end frame
%! t = (0:numel(x) - 1) / fs; top = 2^(nbits - 1);
%! clf;
%! plot(t, x, 'color', [0.6 0.6 0.6]);
%! hold on;
%! hb = plot([b; b], [-top; top] * ones(size(b)), 'color', [0 0.6 0], 'linewidth', 2);
%! he = plot([e; e], [-top; top] * ones(size(e)), 'r', 'linewidth', 2);
%! hold off;
%! axis([0, t(end), -top, top]);
%! xlabel('Time (s)'); ylabel('Amplitude (sample value)');
%! title(sprintf('loudnessEdgeAltGate: %d runs of speech', numel(epIndex) / 2));
%! legend([hb(1), he(1)], 'begin', 'end');
