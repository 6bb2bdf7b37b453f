% CANDIDATEPEAKSGATE Pitch period candidates: the AMDF dips or ACF peaks.
%
%   out = candidatePeaksGate(pf, fs, nbits)
%   out = candidatePeaksGate(pf, fs, nbits, ptParam)
%
%   Traps
%     pf is rounded to integers: a pitch function within -1 .. 1 (lagNormGate's NSDF) becomes
%     -1, 0 and 1 and its candidates move (an NSDF with peaks at lags 80, 160 and 240 gave
%     81, 161 and 241 as is; 80, 160 and 240 times 2^15). Scale such a function up first.
%     out is 1-based: the lag in samples is out - 1.
%
%   Inputs
%     pf       pitch function of one frame (AMDF or ACF, value of lag 0 first), every element
%              in column order, each rounded to an integer; may be empty.
%     fs       sample rate in Hz, a whole number of 1 or more.
%     nbits    bits per sample (8 or 16); it does not change the candidates.
%     ptParam  optional structure ([] or omitted: the AMDF defaults that trackSettingsShowGate
%              prints). Given, it must hold all eight fields frameSize, overlap, pfType,
%              pfWeight, indexDiffWeight, dpMethod, dpPosDiffOrder and dpUseLocalOptim
%              (integer fields truncated toward zero). Of these pfType (0 AMDF, the default;
%              1 ACF) and dpUseLocalOptim (default 1) choose the candidates; frameSize and
%              overlap are only checked (frameSize 1 or more, overlap 0 to frameSize - 1).
%
%   Outputs
%     out      column of 1-based lags in ascending order: out is the lag in samples plus 1,
%              so pf(out) are the candidates' values. With dpUseLocalOptim 1 the local minima
%              of an AMDF (pfType 0) or the local maxima of an ACF (1), otherwise every lag;
%              of these only lags from round(fs / 1046.5) to round(fs / 46.25) samples (pitch
%              84 down to 30 semitones) are kept. Lag 0 is never a candidate; 0 x 1 when none
%              is left.
%
%   It refuses 1, 2 or more than 4 inputs ("Format error!" and the usage), a missing
%   ptParam field ("Field not exist!"), a pfType other than 0 and 1, and bad framing.
%
%   Example:
%     out = candidatePeaksGate([10 8 3 6 9 7 2 5 8 4 6], 1000, 16)'   % [3 7 10]: AMDF dips
%     p = struct('frameSize', 32, 'overlap', 0, 'pfType', 1, 'pfWeight', 1, ...
%       'indexDiffWeight', 1, 'dpMethod', 1, 'dpPosDiffOrder', 1, 'dpUseLocalOptim', 1);
%     out = candidatePeaksGate([10 8 3 6 9 7 2 5 8 4 6], 1000, 16, p)'   % [5 9]: ACF peaks
%
%   See also contourTrackGate, periodicityTableGate, trackSettingsShowGate, valleyIndexGate.

%!test
%! % a pitch function without ties: its local minima (AMDF) or maxima (ACF) in the pitch band
%! pf = randperm(100) * 7;
%! fs = 2000;                                   % the band: lags 2 to 43
%! lags = round(fs / 1046.5):round(fs / 46.25);
%! i = lags + 1;
%! assert(candidatePeaksGate(pf, fs, 16), i(pf(i) < pf(i - 1) & pf(i) < pf(i + 1))');
%! p = struct('frameSize', 32, 'overlap', 0, 'pfType', 1, 'pfWeight', 1, ...
%!   'indexDiffWeight', 1, 'dpMethod', 1, 'dpPosDiffOrder', 1, 'dpUseLocalOptim', 1);
%! assert(candidatePeaksGate(pf, fs, 16, p), i(pf(i) > pf(i - 1) & pf(i) > pf(i + 1))');
%! p.dpUseLocalOptim = 0;
%! assert(candidatePeaksGate(pf, fs, 16, p), i');

%!error <Format error> candidatePeaksGate ([1 2 3])
%!error <Field not exist> candidatePeaksGate ([1 2 3], 1000, 16, struct ('pfType', 0))

%!demo
%! % the AMDF of one voiced frame of the example recording and its period candidates
%! f = fullfile(fileparts(which('candidatePeaksGate')), 'speech.wav');
%! [y, fs, nbits] = soundFileLoadGate(f);
%! x = y * 2^(nbits - 1);
%! frame = x(16000 + (1:640));                  % 40 ms from 1 s on
%! amdf = lagGapGate(frame, 320);
%! out = candidatePeaksGate(amdf, fs, nbits);   % 1-based: lag out - 1
%! clf;
%! plot(0:319, amdf, 'b', 'linewidth', 1.5, out - 1, amdf(out), 'ro', 'markersize', 8, ...
%!      'linewidth', 2);
%! xlim([0 320]);
%! xlabel('Lag (samples)'); ylabel('AMDF (sum of |difference|, sample values)');
%! title(sprintf('AMDF of one frame of speech.wav (at 1 s): candidates in lags %d to %d', ...
%!               round(fs / 1046.5), round(fs / 46.25)));
%! legend('AMDF', 'candidates (local minima)');
