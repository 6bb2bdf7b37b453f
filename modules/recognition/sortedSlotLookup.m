% SORTEDSLOTLOOKUP Bin (slot) of each value among sorted boundaries, by binary search.
%   output = sortedSlotLookup(input, boundary)
%
%   For each value, 1 + the number of boundaries at or below it: 1 below the first boundary,
%   numel(boundary) + 1 at or above the last (as discretize with -Inf and Inf added at the
%   ends, or sum(x >= boundary) + 1).
%
%   Inputs
%     input     real double array of any shape (N-D too).
%     boundary  real double array of boundaries in ascending order (the search assumes the
%               order and does not check it); may be empty (every slot is then 1).
%
%   Outputs
%     output  the 1-based slots, with all the dimensions of input.
%
%   It refuses any number of inputs but two and non-double inputs, with an error. It prints
%   nothing.
%
%   Example:
%     output = sortedSlotLookup([0.5 1 2.5 7], [1 2 3])   % [1 2 3 4]
%
%   See also textListLookupGate.
