function [dist, shift] = refVersionDist(y, r, distType, bound)
  % [dist, shift] = refVersionDist(y, r, distType, bound): one stretched
  % version y against the first numel(y) values of r. The level shift is the
  % median (distType 1) or mean (2) of y - r; the distance per element sums
  % |e| or e.*e from the left and gives 2147483647 / L once the running sum
  % passes L * bound.
  L = numel(y);
  d = y(:)' - r(1:L);
  if distType == 1
    s = sort(d);
    k = floor((L + 1) / 2);
    if mod(L, 2) == 1
      shift = s(k);
    else
      shift = (s(k) + s(k + 1)) * 0.5;
    end
    e = abs((y(:)' - shift) - r(1:L));
  else
    c = cumsum(d);
    shift = c(end) / L;
    e = (y(:)' - shift) - r(1:L);
    e = e .* e;
  end
  running = cumsum(e);
  if any(running > L * bound)
    dist = 2147483647 / L;
  else
    dist = running(end) / L;
  end
end
