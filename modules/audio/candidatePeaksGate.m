% CANDIDATEPEAKSGATE Pitch period candidates (lags) of one pitch function, for pitch tracking.
%   out = candidatePeaksGate(pf, fs, nbits)
%   out = candidatePeaksGate(pf, fs, nbits, ptParam)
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
