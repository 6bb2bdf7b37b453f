function out = refResample(in, m)
  % out = refResample(in, m): linear interpolation of the n values of in to
  % m values, both ends kept, by f*in(q+1) + (1-f)*in(q) (0-based q) at
  % position i*(n-1)/(m-1); one value fills every point.
  in = in(:)';
  n = numel(in);
  if n == 1
    out = repmat(in, 1, m);
    return;
  end
  out = zeros(1, m);
  out(1) = in(1);
  out(m) = in(n);
  i = 1:m-2;
  t = i * (n - 1) / (m - 1);
  q = floor(t);
  f = t - q;
  out(i + 1) = f .* in(q + 2) + (1 - f) .* in(q + 1);
end
