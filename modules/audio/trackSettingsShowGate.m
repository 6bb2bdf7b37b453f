% TRACKSETTINGSSHOWGATE Prints the default pitch tracking parameters (AMDF) for a rate and depth.
%   trackSettingsShowGate(fs, nbits)
%
%   Inputs
%     fs     sample rate in Hz, a whole number of 1 or more.
%     nbits  bits per sample (8 or 16), a whole number.
%
%   Outputs
%     none; it prints 22 lines "ptParam->NAME=VALUE (line=L, file=lib/audio/audio)" for fs,
%     nbits, pfType, frameSize, overlap, pfLen, ppcNum, pitchRangeMax, pitchDiffMax,
%     minPitch, maxPitch, maxMedianPitchDiff, dpMethod, dpPosDiffOrder, dpUseLocalOptim,
%     pfWeight, indexDiffWeight, useVolThreshold, useClarityThreshold, clarityRatio,
%     medianFilterOrder and cutLeadingTrailingZero.
%
%   These are the defaults of the AMDF pitch function (pfType 0): at 16 kHz pfWeight 12800,
%   indexDiffWeight 700, dpMethod 2, dpPosDiffOrder 2, dpUseLocalOptim 1; at every other rate 1,
%   1, 1, 1, 1. contourTrackGate tracks with the ACF (pfType 1), whose tuned weights differ (see
%   its help); frameSize, overlap, pfLen and the pitch band are the same: 640, 480, 320 at
%   16 kHz, 256, 0, 128 at 8 kHz, minPitch 30, maxPitch 84. It refuses any number of inputs but
%   two ("Usage: out = trackSettingsShowGate(fs, nbits)") and an fs below 1; asked for an output
%   it prints the lines and then Octave raises an error, as it returns none.
%
%   Example:
%     trackSettingsShowGate(8000, 16)   % ... ptParam->frameSize=256 ... ptParam->pfLen=128 ...
%
%   See also contourTrackGate, candidatePeaksGate, periodicityTableGate.
