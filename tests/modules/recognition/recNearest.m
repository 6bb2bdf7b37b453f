function [nnIndex, nnDistance] = recNearest(mat1, mat2, method, nnCount, skipIndex)
  % Nearest columns of mat2 for every column of mat1 from full sums: the
  % kept columns sorted by distance (stable, so the lower column first
  % among equals); unfilled entries hold 0 and realmax (its root for
  % method 2).
  s = recPairSums(mat1, mat2, method);
  keep = setdiff(1:columns(mat2), skipIndex(:)');
  nnIndex = zeros(nnCount, columns(mat1));
  nnDistance = realmax * ones(nnCount, columns(mat1));
  for q = 1:columns(mat1)
    [d, order] = sort(s(q, keep));
    k = min(nnCount, numel(keep));
    nnIndex(1:k, q) = keep(order(1:k));
    nnDistance(1:k, q) = d(1:k);
  end
  if method == 2
    nnDistance = sqrt(nnDistance);
  end
end
