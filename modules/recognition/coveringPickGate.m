% COVERINGPICKGATE Greedy set cover over the rows of a label matrix.
%
%   picks = coveringPickGate(sets, maxPick)
%   [picks, coverage] = coveringPickGate(sets, maxPick)
%
%   Each row of sets is a set of labels. Each step picks the row that holds the most labels
%   not yet covered (the lowest row on ties), until every label is covered, maxPick rows are
%   picked, or no row adds a label.
%
%   Inputs
%     sets     rows x cols matrix of whole numbers: labels 1 to L, 0 for an empty slot
%              (a label repeated within a row counts once).
%     maxPick  most rows to pick, a whole number of 0 or more.
%
%   Outputs
%     picks     k x 1 column of the 1-based rows, in the order picked.
%     coverage  k x 1 column: the share of the labels 1 to L (L the largest label) covered
%               after each pick.
%
%   It refuses negative, fractional or NaN labels, labels above 2147483647, and a maxPick
%   that is not a whole number, with an error. It prints nothing.
%
%   Example:
%     sets = [1 2 3; 3 4 0; 5 0 0; 1 2 0];
%     [picks, coverage] = coveringPickGate(sets, 3)   % [1; 2; 3], [0.6; 0.8; 1]
%
%   See also runSpansGate, textListLookupGate.

%!test
%! ## Against the greedy choice by hand: each pick adds the most labels not yet covered.
%! sets = [1 2 3 0 0; 3 4 5 6 0; 7 8 0 0 0; 1 4 7 9 9; 2 5 8 0 10; 6 6 6 6 6; 11 0 0 0 0];
%! L = max (sets(:));
%! for maxPick = [2 10]
%!   covered = []; picks = []; coverage = [];
%!   while (numel (picks) < maxPick)
%!     gain = zeros (rows (sets), 1);
%!     for i = 1:rows (sets)
%!       gain(i) = numel (setdiff (sets(i, sets(i,:) > 0), covered));
%!     endfor
%!     [g, i] = max (gain);
%!     if (g == 0), break; endif
%!     picks(end+1, 1) = i;
%!     covered = union (covered, sets(i, sets(i,:) > 0));
%!     coverage(end+1, 1) = numel (covered) / L;
%!   endwhile
%!   [p, c] = coveringPickGate (sets, maxPick);
%!   assert (p, picks);
%!   assert (c, coverage, 1e-15);
%! endfor

%!error <sets must hold non-negative whole numbers that fit an int>
%! coveringPickGate ([1 0.5], 1);
