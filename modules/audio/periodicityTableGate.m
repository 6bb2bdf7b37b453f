% PERIODICITYTABLEGATE Pitch functions (AMDF or ACF) of all frames of a wave.
%
%   out = periodicityTableGate(wave, frameSize, overlap, pfLen, pfType, pfMethod)
%
%   Inputs
%     wave       vector of samples (doubles, used as given: integer sample values, 8-bit
%                -128..127 or 16-bit -32768..32767, as the pitch tracker reads them), one
%                channel; may be empty.
%     frameSize  samples per frame, 1 or more.
%     overlap    samples shared by neighbouring frames, 0 to frameSize - 1; frames start
%                every frameSize - overlap samples.
%     pfLen      lags 0 .. pfLen - 1 of each pitch function, 1 to frameSize (at most
%                (frameSize + 1) / 2 for pfMethod 4).
%     pfType     0 AMDF (sum of |x(j) - x(j+lag)|), 1 ACF (sum of x(j) x(j+lag) after the
%                frame's mean is subtracted).
%     pfMethod   which pairs are summed, as the method of lagGapGate and lagProductGate:
%                1 the frameSize - lag pairs that overlap; 2 the same divided by frameSize - lag;
%                3 the first frameSize - pfLen pairs; 4 the first pfLen pairs. Methods 3 and 4
%                first reverse a frame whose second half deviates more from its mean (as
%                sampleMirrorGate does).
%
%   Outputs
%     out        pfLen x frames matrix, column k the pitch function of frame k (samples
%                (k - 1) (frameSize - overlap) + 1 onwards), whole frames only:
%                frames = fix((numel(wave) - overlap) / (frameSize - overlap)) (pfLen x 0
%                when the wave is shorter than a frame).
%
%   A column equals lagGapGate(frame, pfLen, pfMethod) for pfType 0 and lagProductGate(frame,
%   pfLen, pfMethod, 1) for pfType 1, the frame taken through sampleMirrorGate first for methods
%   3 and 4. It refuses any number of inputs but six, a matrix wave, overlap or pfLen out of
%   range, a pfType other than 0 and 1, and a pfMethod other than 1 to 4 ("Unknown method for
%   frame2amdf()!", or frame2acf for the ACF, also printed).
%
%   Example:
%     out = periodicityTableGate([1 2 4 3 1 2 4 3 9], 4, 0, 3, 0, 1)   % [0 0; 4 4; 4 4]
%     out = periodicityTableGate([1 2 4 3 1 2 4 3 9], 4, 0, 3, 1, 1)   % [5 5; 0.75 0.75; -2.5 -2.5]
%
%   See also lagGapGate, lagProductGate, contourTrackGate, candidatePeaksGate, frameSplitGate,
%   sampleMirrorGate.

%!test
%! % every column against the AMDF and the mean-subtracted ACF summed by hand
%! x = randi([-2000 2000], 1, 300);
%! frameSize = 64; hop = 40; pfLen = 30;
%! amdf = periodicityTableGate(x, frameSize, frameSize - hop, pfLen, 0, 1);
%! acf = periodicityTableGate(x, frameSize, frameSize - hop, pfLen, 1, 1);
%! frames = fix((numel(x) - (frameSize - hop)) / hop);
%! assert(size(amdf), [pfLen, frames]);
%! for k = 1:frames
%!   fr = x((k - 1) * hop + (1:frameSize));
%!   fm = fr - mean(fr);
%!   for lag = 0:pfLen - 1
%!     assert(amdf(lag + 1, k), sum(abs(fr(1:end - lag) - fr(1 + lag:end))));
%!     assert(acf(lag + 1, k), sum(fm(1:end - lag) .* fm(1 + lag:end)), 1e-6);
%!   end
%! end

%!error <pfType must be 0 \(AMDF\) or 1 \(ACF\)> periodicityTableGate (1:10, 4, 0, 3, 2, 1)
%!error <Usage: out = periodicityTableGate> periodicityTableGate (1:10, 4, 0, 3, 0)

%!demo
%! % the ACF of every frame of the example recording, with the lag of the tracked pitch
%! f = fullfile(fileparts(which('periodicityTableGate')), 'speech.wav');
%! [y, fs, nbits] = soundFileLoadGate(f);
%! x = y * 2^(nbits - 1);                             % integer sample values
%! acf = periodicityTableGate(x, 640, 480, 320, 1, 1);  % the frames contourTrackGate uses
%! acf = acf ./ max(acf(1, :), 1);                    % each column over its lag-0 value
%! t = ((0:columns(acf) - 1) * 160 + 319.5) / fs;     % frame centres (s)
%! pitch = contourTrackGate(x, fs, nbits);
%! lag = fs ./ (440 * 2 .^ ((pitch - 69) / 12));      % the pitch as a lag in samples
%! lag(pitch == 0) = NaN;
%! clf;
%! imagesc(t, 0:319, acf, [-1 1]);
%! axis xy; c = colorbar; ylabel(c, 'ACF / ACF at lag 0');
%! hold on; h = plot(t(1:numel(lag)), lag, 'r.', 'markersize', 6); hold off;
%! xlabel('Time (s)'); ylabel('Lag (samples)');
%! title('speech.wav: ACF pitch function of each frame (periodicityTableGate)');
%! legend(h, 'lag of the tracked pitch');
