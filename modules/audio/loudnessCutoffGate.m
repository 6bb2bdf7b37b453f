% LOUDNESSCUTOFFGATE Volume threshold for end point detection, from the first five frame volumes.
%   threshold = loudnessCutoffGate(volume)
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
