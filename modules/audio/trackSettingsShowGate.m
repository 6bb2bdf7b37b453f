% TRACKSETTINGSSHOWGATE Prints the default pitch-tracking parameters (AMDF).
%
%   trackSettingsShowGate(fs, nbits)
%
%   Traps
%     It writes straight to the process's standard output, not through Octave's: evalc and
%     diary catch nothing. To keep the lines, run octave-cli from a shell and redirect its
%     output (as the self-test after this help does).
%     They are the AMDF defaults, not those contourTrackGate tracks with (see below).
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

%!test
%! % at 11025 Hz the frame is ceil(fs * 256 / 8000) samples made even, pfLen half of it, and
%! % contourTrackGate cuts a wave into frames of that size
%! cli = fullfile(OCTAVE_HOME, 'bin', 'octave-cli');
%! if ~exist(cli, 'file'), cli = 'octave-cli'; end
%! [status, text] = system(sprintf('"%s" --norc --no-history --quiet --eval "%s"', cli, ...
%!   sprintf('addpath(''%s''); trackSettingsShowGate(11025, 16)', ...
%!           fileparts(which('trackSettingsShowGate')))));
%! assert(status, 0);
%! value = @(name) str2double(regexp(text, ['ptParam->' name '=([-\d.]+) '], 'tokens', 'once'));
%! frameSize = ceil(11025 * 256 / 8000); frameSize = frameSize + mod(frameSize, 2);
%! assert([value('fs'), value('frameSize'), value('overlap'), value('pfLen')], ...
%!        [11025, frameSize, 0, frameSize / 2]);
%! assert(numel(regexp(text, '^ptParam->\w+=\S+ \(line=\d+, file=lib/audio/audio\)$', ...
%!                     'lineanchors')), 22);
%! x = [zeros(1, 3000), round(8000 * sin(2 * pi * 200 * (1:11025) / 11025)), zeros(1, 3000)];
%! assert(numel(contourTrackGate(x, 11025, 16)), fix(numel(x) / frameSize));

%!error <Usage: out = trackSettingsShowGate\(fs, nbits\)> trackSettingsShowGate (8000)
%!error <fs must be a number from 1> trackSettingsShowGate (0, 16)
