function [minDist, minIndex, dist] = refStretchMatchSpare(scaled, lengths, r, distType, bound)
  % What stretchMatchSpareGate returns: column k, of its first lengths(k)
  % values, compared in order until a version is longer than the reference.
  N = columns(scaled);
  r = r(:)';
  dist = 2147483647 * ones(1, N);
  compared = 0;
  for k = 1:N
    L = fix(lengths(k));
    if L > numel(r), break; end
    dist(k) = refVersionDist(scaled(1:L, k), r, distType, bound);
    compared = k;
  end
  if compared == 0
    minDist = 2147483647;
    minIndex = 0;
  else
    [minDist, minIndex] = min(dist(1:compared));
  end
end
