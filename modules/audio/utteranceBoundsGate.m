% UTTERANCEBOUNDSGATE Voice activity end points (endpoint, end-point) by energy.
%
%   ep = utteranceBoundsGate(wave, fs, nbits)
%
%   Traps
%     Short parts are dropped: a loud part of at most fix(fs / 1600) frames (about 0.1 s) is
%     left out, so a short first or last word can be lost. On speech.wav it begins at sample
%     2721 (0.170 s), where the speech begins at 0.017 s.
%     Frames hold 256 samples every 170 at any rate; nbits is required and never read.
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

%!test
%! % a burst in noise: the frames within 20 dB of the loudest, grown over neighbours within
%! % 30 dB, computed by hand (energy: 10 log10 of the mean square, the wave's mean removed)
%! fs = 16000; n = 20000;
%! x = round(20 * randn(n, 1));                        % background noise
%! s = (5000:12000)';
%! x(s) = x(s) + round(3000 * sin(2 * pi * 300 * s / fs));   % a burst of 300 Hz
%! ep = utteranceBoundsGate(x, fs, 16);
%! xm = x - mean(x); frames = fix((n - 256) / 170) + 1; E = zeros(1, frames);
%! for j = 1:frames
%!   E(j) = 10 * log10(mean(xm((j - 1) * 170 + (1:256)) .^ 2));
%! end
%! loud = find(E >= max(E) - 20); first = loud(1); last = loud(end);
%! while first > 1 && E(first - 1) >= max(E) - 30, first = first - 1; end
%! while last < frames && E(last + 1) >= max(E) - 30, last = last + 1; end
%! assert(ep, [170 * (first - 1) + 1, 170 * (last - 1) + 256]);
%! assert(utteranceBoundsGate(x / 32768, fs, 16), ep);   % any scale

%!error <utteranceBoundsGate requires 3 input arguments> utteranceBoundsGate (1:1000, 16000)

%!demo
%! % speech.wav with 0.5 s of silence added at each end:
%! % the first and last sample of the sentence
%! f = fullfile(fileparts(which('utteranceBoundsGate')), 'speech.wav');
%! [y, fs, nbits] = soundFileLoadGate(f);
%! x = [zeros(fs / 2, 1); y * 2^(nbits - 1); zeros(fs / 2, 1)];   % integer sample values
%! ep = utteranceBoundsGate(x, fs, nbits);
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
%! title('utteranceBoundsGate: first and last sample of the sentence');
%! legend([hb(1), he(1)], 'begin', 'end');
