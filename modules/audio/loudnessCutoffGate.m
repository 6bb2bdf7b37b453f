% LOUDNESSCUTOFFGATE End-point volume threshold from the silence at the start.
%
%   threshold = loudnessCutoffGate(volume)
%
%   Traps
%     Volumes are rounded to integers: the volumes of samples scaled to [-1, 1] are small, and
%     the threshold falls back to 512; compute them from integer sample values (samples times
%     2^(nbits - 1)).
%     Only the first five volumes are read: the recording must begin with silence.
%
%   Inputs
%     volume     vector of frame volumes (doubles, one channel, at least one), each rounded to
%                an integer; only the first five (or all, when fewer) are read.
%
%   Outputs
%     threshold  scalar whole number: the sum s of those volumes, (s + 2) / 4 with the
%                fraction dropped; 512 instead when that lies outside 128 .. 2560.
%
%   The first frames of a recording are taken as background, so the threshold is about 5/4 of
%   their mean volume (for five frames). It refuses any number of inputs but one
%   ("loudnessCutoffGate requires 1 input arguments."), an empty volume and a matrix.
%
%   Example:
%     threshold = loudnessCutoffGate([300 420 380 500 410 9000])   % 503: (2010 + 2) / 4
%     threshold = loudnessCutoffGate([100 100 100 100 100])        % 512: 125 is below 128
%
%   See also loudnessEdgeAltGate, loudnessEdgeGate, utteranceBoundsGate.

%!test
%! % (s + 2) / 4 with the fraction dropped, s the sum of the first five (rounded) volumes;
%! % 512 outside 128 .. 2560
%! cases = {[300 420 380 500 410 9000],     fix((300 + 420 + 380 + 500 + 410 + 2) / 4)
%!          [200.6 200.6 200.6 200.6 199.6], fix((4 * 201 + 200 + 2) / 4)
%!          [102 102 102 102 102],           128
%!          [102 102 102 102 101],           512
%!          [2048 2048 2048 2048 2046],      2560
%!          [2049 2049 2049 2049 2046],      512
%!          [0.3 0.2 0.4],                   512};
%! for k = 1:rows(cases)
%!   assert(loudnessCutoffGate(cases{k, 1}), cases{k, 2});
%! end

%!error <volume must have at least 1 element> loudnessCutoffGate ([])
%!error <loudnessCutoffGate requires 1 input arguments> loudnessCutoffGate ()

%!demo
%! % frame volumes of speech.wav after 0.5 s of faint noise, and the threshold from the first
%! % five
%! f = fullfile(fileparts(which('loudnessCutoffGate')), 'speech.wav');
%! [y, fs, nbits] = soundFileLoadGate(f);
%! x = [zeros(fs / 2, 1); y * 2^(nbits - 1)];
%! x = x + randi([-1 1], size(x));               % +-1 of dither: no frame of exact zeros
%! frames = reshape(x(1:fix(numel(x) / 256) * 256), 256, []);
%! volume = sum(abs(frames - fix(median(frames))));   % sum of |x - median| per frame
%! threshold = loudnessCutoffGate(volume);
%! t = ((0:numel(volume) - 1) * 256 + 127.5) / fs;    % frame centres (s)
%! above = volume > threshold;
%! clf;
%! semilogy(t, volume, 'b.-', t(above), volume(above), 'r.', 'markersize', 8, ...
%!          t([1 end]), [threshold threshold], 'k--', 'linewidth', 1.5);
%! xlabel('Time (s)'); ylabel('Volume (sum of |sample value - median|)');
%! title(sprintf('loudnessCutoffGate: threshold %d from the first five frame volumes', threshold));
%! ylim([100, 10 * max(volume)]);
%! legend('volume', 'above the threshold', 'threshold', 'location', 'northeast');
