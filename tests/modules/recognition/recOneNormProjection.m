function x = recOneNormProjection(b, tau, d)
  % x = recOneNormProjection(b, tau, d): b projected onto the non-negative
  % vectors whose sum of d .* x is at most tau, by sorting the ratios b ./ d
  % (d all ones when absent); b itself when its weighted sum is within tau.
  if nargin < 3 || isempty(d)
    d = ones(size(b));
  end
  if tau < eps
    x = zeros(size(b));
    return;
  end
  if sum(d(:) .* b(:)) <= tau
    x = b;
    return;
  end
  [r, order] = sort(b(:) ./ d(:), 'descend');
  w = d(:)(order);
  t = (cumsum(w .* w .* r) - tau) ./ cumsum(w .* w);
  theta = t(find(r > t, 1, 'last'));
  x = max(b - theta * d, 0);
end
