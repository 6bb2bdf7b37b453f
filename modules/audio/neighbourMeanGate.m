% NEIGHBOURMEANGATE Three-point smoothing of a wave: local mean with weights 1/4, 1/2, 1/4.
%   vec2 = neighbourMeanGate(vec1)
%
%   Inputs
%     vec1  samples, a real double array of any shape read as one signal in column order; each
%           value is rounded to a whole number (halves away from zero) first.
%
%   Outputs
%     vec2  the shape of vec1: with v the rounded values, vec2(1) = v(1), vec2(end) = v(end), and
%           each inner value round(v(i - 1) / 4) + round(v(i) / 2) + round(v(i + 1) / 4), every
%           term rounded on its own, halves away from zero (so [0 1 2] gives 2 in the middle).
%
%   It refuses a vec1 that is not a real full double array with an error; it takes exactly one
%   input. It prints nothing.
%
%   Example:
%     neighbourMeanGate([0 4 8 4 0])                  % [0 4 6 4 0]
%     neighbourMeanGate([0.4 1.5 2 3])                % [0 2 3 3]: values rounded, then terms
%
%   See also centreSignalGate, highBoostGate, sampleMirrorGate.
