% HANDSETSPEECHEDGEGATE End points (endpoint, end-point) of speech, 0-based.
%
%   ep = handsetSpeechEdgeGate(wave, fs, nbits)
%
%   Traps
%     0-based: ep counts samples from 0, unlike every other module; wave(ep(1) + 1:ep(2) + 1)
%     is the speech, and [-1 -1] means none was found.
%     Speech in the first 0.2 s is not found: frames there are ignored, and so is a run of
%     active frames right after them. On speech.wav, whose speech begins at 0.017 s, ep(1) is
%     3712 (0.232 s).
%     Digital silence: a frame counts when its zero crossings are below 0.35 of the most, so a
%     tone between exact zeros (its frames have the most) gives [-1 -1], as the tone of
%     loudnessEdgeGate's example does; dithered by +-1 first, it gives [7424 16512]:
%     wave = wave + randi([-1 1], size(wave));   % integer sample values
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
%     f = fullfile(fileparts(which('handsetSpeechEdgeGate')), 'speech.wav');
%     [y, fs, nbits] = soundFileLoadGate(f);
%     ep = handsetSpeechEdgeGate(y, fs, nbits)   % [3712 86016]: samples 3713 to 86017
%
%   See also utteranceBoundsGate, loudnessCrossingEdgeGate, loudnessEdgeGate,
%   crossingCountGate.

%!test
%! % a burst in noise: active frames (volume above 0.15 of the largest, zero crossings below
%! % 0.35 of the most; mean removed per frame), the first and last widened, 0-based
%! fs = 16000; n = 20000;
%! x = round(20 * randn(n, 1));                        % background noise
%! s = (5000:12000)';
%! x(s) = x(s) + round(3000 * sin(2 * pi * 300 * s / fs));   % a burst of 300 Hz
%! ep = handsetSpeechEdgeGate(x, fs, 16);
%! frames = fix((n - 256) / 128) + 1; volume = zeros(1, frames); zc = volume;
%! for j = 1:frames
%!   fr = x((j - 1) * 128 + (1:256)); fr = fr - mean(fr);
%!   volume(j) = sum(abs(fr)); zc(j) = sum(fr(1:end - 1) .* fr(2:end) < 0);
%! end
%! active = find(volume > 0.15 * max(volume) & zc < 0.35 * max(zc)) - 1;   % from 0
%! assert(ep, [max(0, 128 * active(1) - 384), min(n - 1, 128 * active(end) + 640)]);
%! assert(handsetSpeechEdgeGate(x / 32768, fs, 16), ep);   % any scale

%!error <handsetSpeechEdgeGate requires 3 input arguments> handsetSpeechEdgeGate (1:1000, 16000)

%!demo
%! % speech.wav with 0.5 s of silence added at each end:
%! % the first and last sample of speech (0-based, at time ep / fs)
%! f = fullfile(fileparts(which('handsetSpeechEdgeGate')), 'speech.wav');
%! [y, fs, nbits] = soundFileLoadGate(f);
%! x = [zeros(fs / 2, 1); y * 2^(nbits - 1); zeros(fs / 2, 1)];   % integer sample values
%! ep = handsetSpeechEdgeGate(x, fs, nbits);   % 0-based samples
%! b = ep(1) / fs; e = ep(2) / fs;                % sample s (from 0) lies at s / fs
%! t = (0:numel(x) - 1) / fs; top = 2^(nbits - 1);
%! clf;
%! plot(t, x, 'color', [0.6 0.6 0.6]);
%! hold on;
%! hb = plot([b; b], [-top; top] * ones(size(b)), 'color', [0 0.6 0], 'linewidth', 2);
%! he = plot([e; e], [-top; top] * ones(size(e)), 'r', 'linewidth', 2);
%! hold off;
%! axis([0, t(end), -top, top]);
%! xlabel('Time (s)'); ylabel('Amplitude (sample value)');
%! title('handsetSpeechEdgeGate: first and last sample of speech');
%! legend([hb(1), he(1)], 'begin', 'end');
