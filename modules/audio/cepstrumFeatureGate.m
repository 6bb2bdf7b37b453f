% CEPSTRUMFEATUREGATE MFCC (mel-frequency cepstral coefficients) of a wave.
%
%   mfcc = cepstrumFeatureGate(y, fs, mp)
%
%   Samples: give integer sample values (y * 2^(nbits - 1)): samples in [-1, 1) from
%   soundFileLoadGate or audioread give the same cepstra but a log energy 9.03 lower (16 bits),
%   and the dither below assumes integers.
%   Digital silence: a frame of exact zeros gives a log energy of -Inf and NaN or infinite
%   cepstra, and NaN deltas in the frames around it. Add +-1 LSB of dither to the integer samples
%   first:
%     y = y + randi([-1 1], size(y));
%   On speech.wav with 0.5 s of zeros at its start and 0.5 s in its middle (frames of 256, hop
%   128), 128 of 861 frames held NaN or Inf; after the dither none did, in 20 runs, and the log
%   energy of the speech frames moved by 0.0011 at most.
%
%   Inputs
%     y    samples of one channel, a row or a column (integer sample values, 8-bit -128..127 or
%          16-bit -32768..32767); pass x(:, 1) or mean(x, 2) of a stereo recording.
%     fs   sample rate in Hz, a real number: required, but not used (the bands are fixed FFT bins).
%     mp   structure with all of these fields, each a number (truncated to a whole number);
%          "Field not exist!" when one is missing:
%            frameSize  samples per frame, the FFT length: a power of two of at least the right edge
%                       of the last band used (5 for 1 band, 23 for 10, 108 for 20: so 8, 32, 128).
%            overlap    samples shared by neighbouring frames, 0 .. frameSize - 1.
%            tbfNum     triangular bands used, 1 .. 20.
%            cepsNum    cepstral coefficients c1 .. c(cepsNum), 0 or more (also above tbfNum).
%            useEnergy  1: the log energy of each frame after them; 0: not.
%            useDelta   1: the deltas of all those rows after them; 0: not.
%
%   Outputs
%     mfcc  (cepsNum + useEnergy) x F matrix, twice as many rows with deltas, one column per frame;
%           F = ceil(n / hop) frames for n samples, hop = frameSize - overlap. The steps:
%           pre-emphasis of all of y, p(1) = y(1), p(i) = y(i) - 0.95 y(i - 1); frame j (from 0)
%           holds p from sample j hop - overlap + 1 on, zeros outside p; log energy
%           log10(mean(frame .^ 2)) before any window; the Hamming window applied twice (in double,
%           then again in single precision); magnitudes M of the frame's FFT in single precision;
%           band b sums M under a triangle (left, centre, right) of 1-based positions in M (1 is
%           bin 0), the same at every fs and frameSize: (2b - 1, 2b + 1, 2b + 3) for b = 1 .. 10,
%           then (23 27 31) (27 31 35) (31 35 40) (35 40 46) (40 46 55) (46 55 61) (55 61 70)
%           (61 70 81) (70 81 93) (81 93 108), weights rising from 0 at left to 1 at centre and
%           falling to 0 at right; its value is e = log(sum^2); c_m = sum over bands j of
%           e_j cos(pi m (j - 0.5) / tbfNum). Deltas of each row f over frames:
%           (f(t + 1) - f(t - 1) + 2 (f(t + 2) - f(t - 2))) / 10, f 0 beyond both ends. A frame
%           of zeros has a log energy of -Inf and NaN or infinite cepstra.
%
%   It refuses a y with more than one row and column, an mp that is not a structure or lacks a
%   field, values outside the ranges above (for useDelta: "Unsupported mp.useDelta!"), and frame
%   or feature matrices of more than 2^27 values with an error; inputs after the third are
%   ignored. It prints nothing.
%
%   Example:
%     f = fullfile(fileparts(which('cepstrumFeatureGate')), 'speech.wav');
%     [y, fs, nbits] = soundFileLoadGate(f);
%     y = y * 2^(nbits - 1) + randi([-1 1], size(y));     % integer samples, +-1 LSB of dither
%     mp = struct('frameSize', 256, 'overlap', 128, 'tbfNum', 20, 'cepsNum', 12);
%     mp.useEnergy = 1; mp.useDelta = 1;
%     mfcc = cepstrumFeatureGate(y, fs, mp);
%     size(mfcc)                  % [26 736]: c1 .. c12, log energy, 13 deltas; ceil(94187 / 128)
%
%   See also highBoostGate, frameSplitGate, frameMagnitudeGate, magnitudeSonogramGate.

%!test
%! % frame 6 (0-based 5) by the steps above: pre-emphasis, Hamming window twice, FFT magnitudes
%! % in single precision, triangles, log of the squared sums, cosine transform; then the deltas.
%! % A pulse train fills every band, so single precision leaves a few parts in 10^7.
%! y = round(2000 * (mod(1:3000, 37) < 2) + 500 * sin(0.05 * (1:3000)));
%! mp = struct('frameSize', 256, 'overlap', 128, 'tbfNum', 20, 'cepsNum', 12);
%! mp.useEnergy = 1;
%! mp.useDelta = 1;
%! got = cepstrumFeatureGate(y, 16000, mp);
%! assert(size(got), [26 ceil(3000 / 128)]);
%! p = [y(1), y(2:end) - 0.95 * y(1:end - 1)];
%! fr = p(5 * 128 - 128 + (1:256))';
%! w = hamming(256);
%! M = double(abs(fft(single(fr .* w) .* single(w))));
%! tri = [2 * (1:10)' + [-1 1 3]; 23 27 31; 27 31 35; 31 35 40; 35 40 46; 40 46 55; 46 55 61;
%!        55 61 70; 61 70 81; 70 81 93; 81 93 108];
%! e = zeros(20, 1);
%! for b = 1:20
%!   e(b) = log((interp1(tri(b, :), [0 1 0], 1:256, 'linear', 0) * M) ^ 2);
%! end
%! c = cos(pi * (1:12)' * ((1:20) - 0.5) / 20) * e;
%! assert(got(1:12, 6), c, 1e-5 * max(abs(c)));
%! assert(got(13, 6), log10(mean(fr .^ 2)), 1e-12);
%! f = [zeros(13, 2), got(1:13, :), zeros(13, 2)];
%! t = 3:columns(got) + 2;
%! d = (f(:, t + 1) - f(:, t - 1) + 2 * (f(:, t + 2) - f(:, t - 2))) / 10;
%! assert(got(14:26, :), d, 1e-12 * max(abs(got(:))));
%!test
%! % digital silence gives -Inf and NaN; +-1 LSB of dither cures it
%! y = [zeros(1, 2000), round(2000 * sin(0.1 * (1:2000)))];
%! mp = struct('frameSize', 256, 'overlap', 128, 'tbfNum', 20, 'cepsNum', 12);
%! mp.useEnergy = 1;
%! mp.useDelta = 1;
%! m = cepstrumFeatureGate(y, 8000, mp);
%! assert(m(13, 1:10), -Inf(1, 10));
%! assert(any(isnan(m(:))));
%! y = y + randi([-1 1], size(y));
%! assert(all(isfinite(cepstrumFeatureGate(y, 8000, mp)(:))));
%!error <Field not exist!> cepstrumFeatureGate (1:1000, 8000, struct ('frameSize', 256))
%!error <mp must be a non-empty structure> cepstrumFeatureGate (1:1000, 8000, 5)

%!demo
%! % MFCC of the example recording (dithered): c1 .. c12 and the log energy, frames of 16 ms
%! % every 8 ms
%! f = fullfile(fileparts(which('cepstrumFeatureGate')), 'speech.wav');
%! [y, fs, nbits] = soundFileLoadGate(f);
%! y = y * 2^(nbits - 1);
%! y = y + randi([-1 1], size(y));
%! mp = struct('frameSize', 256, 'overlap', 128, 'tbfNum', 20, 'cepsNum', 12);
%! mp.useEnergy = 1;
%! mp.useDelta = 0;
%! m = cepstrumFeatureGate(y, fs, mp);
%! t = (0:columns(m) - 1) * 128 / fs;           % frame centres
%! clf;
%! top = subplot(3, 1, 1:2);
%! imagesc(t, 1:12, m(1:12, :));
%! axis xy;
%! c = colorbar;
%! ylabel(c, 'Coefficient value');
%! ylabel('Coefficient index');
%! title('MFCC of speech.wav: c1 .. c12 and log energy');
%! bottom = subplot(3, 1, 3);
%! plot(t, m(13, :));
%! xlim(t([1 end]));
%! xlabel('Time (s)');
%! ylabel('Log10 energy');
%! p = get(top, 'position');
%! q = get(bottom, 'position');
%! set(bottom, 'position', [p(1) q(2) p(3) q(4)]);
