% VALLEYINDEXGATE Positions of the local minima (valleys) of a vector.
%
%   index = valleyIndexGate(v)
%
%   A local minimum is an element, or a run of equal elements (a plateau), that comes after a
%   fall and before a rise; the first and last elements never count. A plateau gives its
%   middle element (the later of the two middle ones for an even length).
%
%   Inputs
%     v  real double vector (a row or a column); may be empty as 1 x 0 or 0 x 1 ([], which is
%        0 x 0, is refused as a matrix).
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

%!test
%! ## Against a hand find of the strict minima, on values without ties.
%! v = [3 -1 4 1 -5 9 2 -6 5 3.5 5.5 -8 9 7 10];
%! expected = find (v(2:end-1) < v(1:end-2) & v(2:end-1) < v(3:end)) + 1;
%! assert (valleyIndexGate (v), expected);
%! assert (valleyIndexGate (v'), expected');

%!test
%! ## Plateaus give their middle element, the later one of two; the ends never count.
%! cases = {[5 1 1 5],   3
%!          [5 1 1 1 5], 3
%!          [3 1 1],     zeros(1, 0)
%!          [1 2 3],     zeros(1, 0)};
%! for k = 1:rows (cases)
%!   assert (valleyIndexGate (cases{k,1}), cases{k,2});
%! endfor

%!error <Input should be a vector, not a matrix!>
%! valleyIndexGate (magic (3));

%!demo
%! ## The local minima of a sum of two sines.
%! t = linspace (0, 1, 400);
%! v = sin (2 * pi * 3 * t) + 0.6 * sin (2 * pi * 7 * t + 1);
%! index = valleyIndexGate (v);
%! clf;
%! plot (t, v, "b-", t(index), v(index), "ro", "markersize", 8, "linewidth", 2);
%! ylim ([-2 2.8]);
%! legend ("signal", "local minima", "location", "north");
%! xlabel ("Time (s)");
%! ylabel ("Amplitude (arbitrary units)");
%! title ("valleyIndexGate: local minima");
