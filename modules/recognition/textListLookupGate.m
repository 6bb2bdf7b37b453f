% TEXTLISTLOOKUPGATE String search: positions of a string in a cell array.
%
%   index = textListLookupGate(cellStr, str)
%   index = textListLookupGate(cellStr, str, method)
%
%   Method 1 (binary search) needs cellStr sorted as sort sorts it; it does not check, and on an
%   unsorted cellStr it may miss positions without an error.
%
%   Inputs
%     cellStr  cell array of character arrays (any shape, read in element order).
%     str      the character array to find; matching is exact (case and length).
%     method   0 (default): linear search over every element; 1: binary search, for a
%              cellStr sorted in ascending character order (as sort gives it). Any value but
%              1 searches linearly.
%
%   Outputs
%     index  1 x k row of the 1-based positions of every element equal to str, in ascending
%            order; 1 x 0 when there is none.
%
%   It refuses a first input that is not a cell array of strings, a second that is not a
%   string, and more than one output, with an error. It prints nothing.
%
%   Example:
%     index = textListLookupGate({'b', 'a', 'b'}, 'b')               % [1 3]
%     index = textListLookupGate({'a', 'b', 'b', 'c'}, 'b', 1)       % [2 3]
%
%   See also sortedSlotLookup, coveringPickGate.

%!test
%! ## Against find (strcmp (...)), linear search and binary search in the sorted list.
%! c = {"pear", "fig", "apple", "fig", "Fig", "kiwi", "fig "};
%! s = sort (c);
%! for str = {"fig", "Fig", "apple", "plum", ""}
%!   assert (textListLookupGate (c, str{1}), find (strcmp (c, str{1})));
%!   assert (textListLookupGate (s, str{1}, 1), find (strcmp (s, str{1})));
%! endfor

%!error <The first input must be a cell string>
%! textListLookupGate ("a", "a");
