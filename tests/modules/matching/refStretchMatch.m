function [minDist, newPitch, dist] = refStretchMatch(p, r, lo, up, res, distType, bound)
  % What stretchMatchGate returns, from the query stretched to each ratio
  % (length rounded half away from zero) until one passes the reference;
  % a length of 0 is skipped.
  len = numel(p);
  r = r(:)';
  dist = 2147483647 * ones(1, res);
  shift = zeros(1, res);
  compared = false(1, res);
  for i = 0:res-1
    L = round((i * (up - lo) / (res - 1) + lo) * len);
    if L > numel(r), break; end
    if L < 1, continue; end
    [dist(i + 1), shift(i + 1)] = refVersionDist(refResample(p, L), r, distType, bound);
    compared(i + 1) = true;
  end
  if ~any(compared)
    minDist = 2147483647;
    newPitch = zeros(1, 0);
    return;
  end
  idx = find(compared);
  [minDist, k] = min(dist(idx));
  best = idx(k) - 1;
  newLen = fix(len * (lo + best * (up - lo) / (res - 1)));
  newPitch = zeros(1, 0);
  if newLen > 0
    newPitch = refResample(p, newLen) - shift(best + 1);
  end
end
