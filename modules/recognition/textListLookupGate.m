% TEXTLISTLOOKUPGATE Positions of a string in a cell array of strings, as find(strcmp(...)).
%   index = textListLookupGate(cellStr, str)
%   index = textListLookupGate(cellStr, str, method)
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
