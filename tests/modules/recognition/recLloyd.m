function [center, member, distortion] = recLloyd(data, center, maxIter)
  % Plain Lloyd k-means: nearest centre (first of equal ones), then each
  % centre with members moves to their mean; stops once the relative change
  % of the distortion (taken before the move) is below eps, the first
  % compared with 1e6.
  k = columns(center);
  prev = 1e6;
  distortion = zeros(0, 1);
  for it = 1:maxIter
    d2 = zeros(k, columns(data));
    for c = 1:k
      d2(c, :) = sum((data - center(:, c)) .^ 2, 1);
    end
    [m, member] = min(d2, [], 1);
    d = sum(m);
    distortion(end + 1, 1) = d;
    for c = 1:k
      in = member == c;
      if any(in)
        center(:, c) = sum(data(:, in), 2) / nnz(in);
      end
    end
    if abs(prev - d) / prev < eps
      break;
    end
    prev = d;
  end
end
