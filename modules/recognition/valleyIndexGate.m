% VALLEYINDEXGATE Positions of the local minima (valleys) of a vector.
%   index = valleyIndexGate(v)
%
%   A local minimum is an element, or a run of equal elements (a plateau), that comes after a
%   fall and before a rise; the first and last elements never count. A plateau gives its
%   middle element (the later of the two middle ones for an even length).
%
%   Inputs
%     v  real double vector (a row or a column); may be empty.
%
%   Outputs
%     index  1-based positions of the minima in order: a row for a row input, else a column;
%            empty when there is none.
%
%   It refuses a matrix ("Input should be a vector, not a matrix!") and any number of inputs
%   but one, with an error. It prints nothing.
%
%   Example:
%     index = valleyIndexGate([3 1 2 2 0 0 0 4])   % [2 6]
%
%   See also middleValueGate, runSpansGate.
