% SORTEDSLOTLOOKUP Bin of each value among sorted boundaries (binary search).
%
%   output = sortedSlotLookup(input, boundary)
%
%   The boundaries must be in ascending order: the search assumes it and does not check it,
%   so other orders give wrong bins without an error. A value equal to a repeated boundary
%   gets the slot after whichever copy the search meets first: sortedSlotLookup(2, [1 2 2 3])
%   is 3, where lookup([1 2 2 3], 2) + 1 is 4.
%
%   For each value, 1 + the number of boundaries at or below it (distinct boundaries): 1 below
%   the first boundary, numel(boundary) + 1 at or above the last, and numel(boundary) + 1 for
%   NaN. That is lookup(boundary, input) + 1, or sum(x >= boundary) + 1 for a value x; and
%   accumarray(output(:), 1) counts the values per bin, as a histogram.
%
%   Inputs
%     input     real double array of any shape (N-D too).
%     boundary  real double array of boundaries in ascending order; may be empty (every slot
%               is then 1).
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

%!test
%! ## Distinct boundaries: against lookup and a count of the boundaries at or below each value.
%! boundary = [-2 0 0.5 1 3];
%! x = [-5 -2 -1 0 0.25 0.5 1 3 7; -Inf Inf 0.5 -2.5 2.9 3 0 NaN 1];
%! s = sortedSlotLookup (x, boundary);
%! assert (s, lookup (boundary, x) + 1);
%! xf = x(! isnan (x));
%! assert (s(! isnan (x)), sum (xf(:) >= boundary, 2) + 1);

%!error <Usage: output = sortedSlotLookup\(input, boundary\)>
%! sortedSlotLookup (1);
