function [ok, slanted] = checkPath(p, steps, len1, len2, fromCorner, toCorner)
  % [ok, slanted] = checkPath(p, steps, len1, len2, fromCorner, toCorner):
  % p (2 x n, 1-based) runs from the first row to the last row of a len1 x
  % len2 table by steps that are rows of steps; it starts at (1,1) when
  % fromCorner and ends at (len1,len2) when toCorner. slanted counts steps
  % that are not (1,1).
  ok = rows(p) == 2 && columns(p) >= 1 && p(1, 1) == 1 && p(1, end) == len1 && ...
       all(p(:) >= 1) && all(p(2, :) <= len2);
  if ok && fromCorner, ok = p(2, 1) == 1; end
  if ok && toCorner, ok = p(2, end) == len2; end
  moves = diff(p, 1, 2)';
  ok = ok && all(ismember(moves, steps, 'rows'));
  slanted = sum(any(moves ~= 1, 2));
end
