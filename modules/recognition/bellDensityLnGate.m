% BELLDENSITYLNGATE Log of the Gaussian (normal) density of each data column.
%
%   logProb = bellDensityLnGate(data, gPrm)
%
%   It writes mu and sigma as two lines "vec = ..." to Octave's standard output on every call
%   (sigma's first dim values at most), also when it then refuses sigma; evalc does not catch
%   these lines. gPrm.sigma is the variance, not the standard deviation that normpdf takes.
%
%   The log density of a Gaussian with mean gPrm.mu and a diagonal covariance (one variance
%   shared by every dimension, or one per dimension), computed directly in the log domain, so
%   it stays finite far from the mean, where log(bellDensityGate(...)) or
%   log(mvnpdf(data', mu', diag(sigma)))' (statistics package) gives -Inf.
%
%   Inputs
%     data  dim x n real double matrix, one vector per column.
%     gPrm  structure with fields
%             mu     the mean, dim values.
%             sigma  the variance (not the standard deviation): one value, or dim values.
%
%   Outputs
%     logProb  1 x n log densities, one per column of data.
%
%   It refuses a gPrm without numeric mu or sigma, a mu without dim values, and a sigma of
%   dim^2 values (a full covariance matrix) or of any count but 1 and dim, with an error.
%
%   Example:
%     logProb = bellDensityLnGate([0 1; 0 0], struct('mu', [0; 0], 'sigma', 1))   % -1.8379 -2.3379
%
%   See also bellDensityGate, mixtureScoreGate, lnExpTotalGate.

%!test
%! ## Against the log of the normal density by hand, also where the density itself underflows.
%! x = [0 1 -2 0.5 -2000; 0 1 3 -1 0; 2 0 1 0 1];
%! mu = [0.5; -1; 1];
%! v = [2; 0.5; 1];
%! lp = -0.5 * sum ((x - mu).^2 ./ v, 1) - 0.5 * log ((2 * pi)^3 * prod (v));
%! assert (bellDensityLnGate (x, struct ("mu", mu, "sigma", v)), lp, 1e-12);

%!error <Full covariance matrix is not supported!>
%! bellDensityLnGate ([0; 0], struct ("mu", [0; 0], "sigma", eye (2)));
