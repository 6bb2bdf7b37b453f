% LOUDNESSCROSSINGEDGEGATE End points (endpoint, end-point) by volume and ZCR.
%
%   ep = loudnessCrossingEdgeGate(wave, fs, unused)
%
%   Traps
%     Integer samples: wave holds integer sample values; multiply the [-1, 1) samples of
%     soundFileLoadGate or audioread by 2^(nbits - 1). A wave within [-1, 1] is refused
%     ("... not likely to be integers ... use wavReadInt.m": that is no Octave function).
%     Steady noise is kept: frames next to the speech with many zero crossings count as speech,
%     so white noise around it is kept too. speech.wav with 0.5 s of white noise (standard
%     deviation 3 sample values) added at each end: the end found is 6.875 s of 6.887 s; with
%     0.5 s of silence instead, 6.000 s.
%     The third input is required and never read. Frames hold 320 samples every 80 at any rate.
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
%   With each frame's volume (the sum of |x - m|, m the median truncated) and zero-crossing count,
%   ZCR (pairs of neighbouring samples of strictly opposite sign), and their largest values V and
%   Z: the utterance runs from the first to the last frame whose volume is above V / 8, grows over
%   neighbouring frames above V / 16, then over neighbouring frames with more than 0.4 Z crossings
%   (so unvoiced sounds at the edges are kept, and so is steady noise). It refuses any number of
%   inputs but three and a wave whose samples are all 1 or less ("Input wave signals are not likely
%   to be integers ..."). Samples so large that a frame's volume leaves the int range end with an
%   error that is also written to /tmp/error.log, after "Saved error log at /tmp/error.log..." is
%   printed.
%
%   Example:
%     fs = 16000; y = zeros(24000, 1);                                 % 1.5 s of silence
%     y(8001:16000) = round(8000 * sin(2 * pi * 200 * (0:7999)' / fs));  % 200 Hz, 0.5 to 1 s
%     ep = loudnessCrossingEdgeGate(y, fs, [])   % [7920 16080]: frames 98 to 200
%
%   See also loudnessEdgeGate, crossingCountGate, utteranceBoundsGate, handsetSpeechEdgeGate.

%!test
%! % a burst in a noise of about one step: the frames above V / 8, grown over neighbours above
%! % V / 16, then over neighbours with more than 0.4 Z zero crossings, computed by hand
%! fs = 16000; n = 20000;
%! s = (5000:12000)';
%! x = zeros(n, 1); x(s) = round(3000 * sin(2 * pi * 300 * s / fs));
%! x = x + round(0.3 * randn(n, 1));
%! ep = loudnessCrossingEdgeGate(x, fs, []);
%! frames = fix((n - 320) / 80) + 1; volume = zeros(1, frames); zc = volume;
%! for j = 1:frames
%!   fr = x((j - 1) * 80 + (1:320));
%!   volume(j) = sum(abs(fr - fix(median(fr))));
%!   zc(j) = sum(fr(1:end - 1) .* fr(2:end) < 0);
%! end
%! V = max(volume); Z = max(zc);
%! speech = find(volume > V / 8); first = speech(1); last = speech(end);
%! while first > 1 && volume(first - 1) > V / 16, first = first - 1; end
%! while last < frames && volume(last + 1) > V / 16, last = last + 1; end
%! while first > 1 && zc(first - 1) > 0.4 * Z, first = first - 1; end
%! while last < frames && zc(last + 1) > 0.4 * Z, last = last + 1; end
%! assert(ep, 80 * ([first, last] - 1) + 160);

%!error <not likely to be integers> loudnessCrossingEdgeGate (rand (1, 1000), 16000, [])
%!error <requires 3 input arguments> loudnessCrossingEdgeGate (1:1000, 16000)

%!demo
%! % speech.wav with 0.5 s of silence added at each end:
%! % the middles of the first and last frame of the utterance
%! f = fullfile(fileparts(which('loudnessCrossingEdgeGate')), 'speech.wav');
%! [y, fs, nbits] = soundFileLoadGate(f);
%! x = [zeros(fs / 2, 1); y * 2^(nbits - 1); zeros(fs / 2, 1)];   % integer sample values
%! ep = loudnessCrossingEdgeGate(x, fs, []);
%! b = (ep(1) - 1) / fs; e = (ep(2) - 1) / fs;
%! t = (0:numel(x) - 1) / fs; top = 2^(nbits - 1);
%! clf;
%! plot(t, x, 'color', [0.6 0.6 0.6]);
%! hold on;
%! hb = plot([b; b], [-top; top] * ones(size(b)), 'color', [0 0.6 0], 'linewidth', 2);
%! he = plot([e; e], [-top; top] * ones(size(e)), 'r', 'linewidth', 2);
%! hold off;
%! axis([0, t(end), -top, top]);
%! xlabel('Time (s)'); ylabel('Amplitude (sample value)');
%! title('loudnessCrossingEdgeGate: begin and end of the utterance');
%! legend([hb(1), he(1)], 'begin', 'end');
