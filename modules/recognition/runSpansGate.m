% RUNSPANSGATE Runs of positive values: begin, end and duration of each.
%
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

%!test
%! ## Against the rises and falls of diff by hand, on a matrix read in column order.
%! x = [0 2 -1; 3 0.5 4; 1 0 5; -2 0 6];
%! d = diff ([0; x(:) > 0; 0]);
%! b = find (d == 1)'; e = find (d == -1)' - 1;
%! spans = runSpansGate (x);
%! assert ([spans.begin; spans.end; spans.duration], [b; e; e - b + 1]);

%!error <the input must be a real, full double array>
%! runSpansGate (single ([1 0 1]));
