% RUNSPANSGATE Runs (segments) of positive values in a vector: begin, end and duration of each.
%   spans = runSpansGate(input)
%
%   Inputs
%     input  real double array, read in column order as one vector; a run is a stretch of
%            consecutive elements above 0.
%
%   Outputs
%     spans  1 x runs structure array with fields begin and end (1-based indices of the
%            first and last element of the run) and duration (its number of elements);
%            1 x 0 when no element is above 0.
%
%   It refuses any number of inputs but one and a non-double input, with an error. It prints
%   nothing.
%
%   Example:
%     spans = runSpansGate([0 1 1 0 2 0 0 3]);
%     [spans.begin; spans.end; spans.duration]   % [2 5 8; 3 5 8; 2 1 1]
%
%   See also valleyIndexGate, middleSmoothGate.
