function [p, logp] = recGaussOracle(data, mu, sigma)
  % Gaussian density of each column of data, and its log, from the closed
  % form: sigma is one shared variance or one variance per row.
  dim = rows(data);
  mu = mu(:);
  v = sigma(:);
  if numel(v) == 1
    v = repmat(v, dim, 1);
  end
  z = sum((data - mu) .^ 2 ./ v, 1);
  logp = -0.5 * (z + sum(log(2 * pi * v)));
  p = exp(logp);
end
