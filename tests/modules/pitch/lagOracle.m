function y = lagOracle(kind, x, maxShift, method, meanSub)
  % y = lagOracle(kind, x, maxShift, method, meanSub): the pitch function of
  % one frame by direct sums, as a column. kind: 'amdf', 'acf' or 'nsdf';
  % method 1/2: n - i pairs for lag i (2 divides AMDF and ACF by n - i),
  % 3: n - maxShift pairs, 4: maxShift pairs. meanSub: the mean is removed
  % first (ACF). Integer division is not modelled here.
  x = x(:);
  n = numel(x);
  if nargin > 4 && meanSub, x = x - mean(x); end
  y = zeros(maxShift, 1);
  for i = 0:maxShift - 1
    switch method
      case {1, 2}, L = n - i;
      case 3, L = n - maxShift;
      case 4, L = maxShift;
    end
    L = max(L, 0);
    a = x(1:L); b = x(1 + i:L + i);
    switch kind
      case 'amdf', v = sum(abs(a - b));
      case 'acf', v = sum(a .* b);
      case 'nsdf'
        r = sum(a .* b); m = sum(a .^ 2) + sum(b .^ 2);
        if m > 0, v = 2 * r / m; else v = r; end
    end
    if method == 2 && ~strcmp(kind, 'nsdf'), v = v / (n - i); end
    y(i + 1) = v;
  end
end
