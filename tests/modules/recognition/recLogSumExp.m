function y = recLogSumExp(x)
  % ln(sum(exp(x(:)))) shifted by the largest element.
  x = x(:);
  m = max(x);
  y = m + log(sum(exp(x - m)));
end
