% CENTRESIGNALGATE Remove the mean (DC offset) of each column of a signal, as x - mean(x, 1).
%   out = centreSignalGate(x)
%
%   Inputs
%     x    a real double array of any shape (N-D too): each column (each vector along the first
%          dimension) is a signal of its own. Pass a column for one signal: a row is a set of
%          one-sample columns and becomes zeros.
%
%   Outputs
%     out  the size of x: each column less its mean (its sum in order divided by the row count).
%
%   It refuses an x that is not a real full double array, and a call without input, with an
%   error; inputs after the first are ignored. It prints nothing.
%
%   Example:
%     centreSignalGate([1 2; 3 6])                    % [-1 -2; 1 2]
%     centreSignalGate([1 2 6]')'                     % [-2 -1 3]
%
%   See also neighbourMeanGate, highBoostGate.
