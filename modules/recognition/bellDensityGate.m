% BELLDENSITYGATE Gaussian (normal) density, pdf, of each data column.
%
%   prob = bellDensityGate(data, gPrm)
%
%   gPrm.sigma is the variance, not the standard deviation that normpdf takes.
%
%   The density of a Gaussian with mean gPrm.mu and a diagonal covariance: one variance
%   shared by every dimension, or one variance per dimension. The same values come from
%   mvnpdf(data', mu', diag(sigma))' (statistics package), or normpdf(data, mu, sqrt(sigma))
%   in one dimension.
%
%   Inputs
%     data  dim x n real double matrix, one vector per column.
%     gPrm  structure with fields
%             mu     the mean, dim values.
%             sigma  the variance (not the standard deviation): one value, or dim values.
%
%   Outputs
%     prob  1 x n densities, one per column of data.
%
%   It refuses a gPrm without numeric mu or sigma, a mu without dim values, and a sigma of
%   dim^2 values (a full covariance matrix) or of any count but 1 and dim, with an error.
%   It prints nothing.
%
%   Example:
%     prob = bellDensityGate([0 1; 0 0], struct('mu', [0; 0], 'sigma', 1))   % 0.159155 0.096532
%
%   See also bellDensityLnGate, mixtureScoreGate.

%!test
%! ## Against the normal density by hand, one variance per dimension and one for all.
%! x = [0 1 -2 0.5; 0 1 3 -1; 2 0 1 0];
%! mu = [0.5; -1; 1];
%! for s = {[2; 0.5; 1], 1.5}
%!   v = s{1} .* ones (3, 1);
%!   p = exp (-0.5 * sum ((x - mu).^2 ./ v, 1)) / sqrt ((2 * pi)^3 * prod (v));
%!   assert (bellDensityGate (x, struct ("mu", mu, "sigma", s{1})), p, 1e-14);
%! endfor

%!error <Full covariance matrix is not supported!>
%! bellDensityGate ([0; 0], struct ("mu", [0; 0], "sigma", eye (2)));

%!demo
%! ## Normal densities of mean 0 and three variances (sigma is the variance).
%! clf;
%! x = linspace (-5, 5, 201);
%! hold on;
%! styles = {"b-", "r--", "k-."};
%! v = [0.5 1 4];
%! for k = 1:3
%!   plot (x, bellDensityGate (x, struct ("mu", 0, "sigma", v(k))), styles{k}, "linewidth", 2);
%! endfor
%! hold off;
%! legend ("sigma = 0.5", "sigma = 1", "sigma = 4");
%! xlabel ("x (arbitrary units)");
%! ylabel ("Density (1 / unit of x)");
%! title ("Gaussian densities by variance sigma");
