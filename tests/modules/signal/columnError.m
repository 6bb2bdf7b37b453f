function err = columnError(got, want)
  % err = columnError(got, want): the largest difference in each column
  % relative to that column's largest value in want (0 for an all-zero column
  % that got matches).
  assert(isequal(size(got), size(want)), 'size %s, wanted %s', mat2str(size(got)), mat2str(size(want)));
  scale = max(abs(want), [], 1);
  scale(scale == 0) = 1;
  err = max(abs(got - want), [], 1) ./ scale;
  if isempty(err), err = 0; end
end
