function [logProb, mixProb] = recMixtureOracle(data, gmm)
  % Direct evaluation of a Gaussian mixture given as a structure array with
  % fields mu, sigma (one value or one per row) and w; every element of the
  % array is a mixture, whatever its orientation.
  mixNum = numel(gmm);
  mixProb = zeros(mixNum, columns(data));
  for k = 1:mixNum
    mixProb(k, :) = recGaussOracle(data, gmm(k).mu, gmm(k).sigma);
  end
  w = arrayfun(@(g) g.w(1), gmm(:));
  logProb = log(sum(w .* mixProb, 1));
end
