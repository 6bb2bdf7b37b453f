% MIXTURESCOREGATE Log likelihood under a Gaussian mixture model (GMM).
%
%   logProb = mixtureScoreGate(data, gmmParam)
%   [logProb, mixProb] = mixtureScoreGate(...)
%
%   It prints the model it builds (its fields between <...> lines) and the trace lines
%   "Here0", "Here1" and "Here2" on every call; evalc silences them:
%   evalc('logProb = mixtureScoreGate(data, gmmParam);'). sigma is the variance, not the
%   standard deviation, and mixProb is not weighted by w.
%
%   logProb is log(sum over mixtures k of w_k * N(x; mu_k, sigma_k)) for each column x of data,
%   with diagonal covariances: log(pdf(gmdistribution(MU, SIGMA, w), data'))' in the
%   statistics package, with MU the means as rows and SIGMA the variances as 1 x dim x k.
%
%   Inputs
%     data      dim x n real double matrix, one vector per column.
%     gmmParam  structure array, one element per mixture, in any orientation (taken in
%               element order), with fields
%                 mu     the mean, dim values.
%                 sigma  the variance: one value, or dim values (one per dimension).
%                 w      the weight (its first element is read).
%
%   Outputs
%     logProb  1 x n log likelihoods, one per column of data.
%     mixProb  mixtures x n densities of each mixture alone (unweighted).
%
%   It refuses a gmmParam without numeric mu, sigma or w, a mu without dim values, and a
%   sigma of any count but 1 and dim (dim^2: "Full covariance matrix is not supported!").
%
%   Example:
%     g = struct('mu', {[0; 0], [3; 3]}, 'sigma', {1, [1; 2]}, 'w', {0.5, 0.5});
%     evalc('[logProb, mixProb] = mixtureScoreGate([0 3; 0 3], g);');   % silenced
%     logProb   % -2.5302 -2.8774
%
%   See also bellDensityGate, bellDensityLnGate, lnExpTotalGate, centroidGroupingGate.

%!test
%! ## Against log (sum (w .* densities)) with the normal densities by hand.
%! x = [0 1 -2 3 0.5; 0 1 3 -1 2];
%! mu = {[0; 0], [2; 1], [-1; 2]};
%! v = {1, [0.5; 2], [3; 1]};
%! w = [0.2 0.5 0.3];
%! g = struct ("mu", mu, "sigma", v, "w", num2cell (w));
%! evalc ("[lp, mp] = mixtureScoreGate (x, g);");
%! d = zeros (3, 5);
%! for k = 1:3
%!   s = v{k} .* ones (2, 1);
%!   d(k,:) = exp (-0.5 * sum ((x - mu{k}).^2 ./ s, 1)) / (2 * pi * sqrt (prod (s)));
%! endfor
%! assert (mp, d, 1e-14);
%! assert (lp, log (sum (w' .* d, 1)), 1e-12);

%!error <field 'w' is missing>
%! evalc ("mixtureScoreGate ([0; 0], struct ('mu', [0; 0], 'sigma', 1))");

%!demo
%! ## A two-dimensional mixture of three Gaussians: its density and data drawn from it.
%! g = struct ("mu", {[-2; 0], [2; 1], [0; 3]}, "sigma", {[1; 0.5], [0.5; 1.5], 0.4}, ...
%!             "w", {0.4, 0.35, 0.25});
%! randn ("state", 7); rand ("state", 7);
%! n = 300;
%! k = 1 + sum (rand (1, n) > cumsum ([g.w])', 1);
%! data = zeros (2, n);
%! for i = 1:n
%!   data(:,i) = g(k(i)).mu + sqrt (g(k(i)).sigma) .* randn (2, 1);
%! endfor
%! [X, Y] = meshgrid (linspace (-5, 5, 101), linspace (-3, 6, 91));
%! evalc ("logProb = mixtureScoreGate ([X(:)'; Y(:)'], g);");
%! clf;
%! contour (X, Y, reshape (exp (logProb), size (X)), 12);
%! hold on;
%! plot (data(1,:), data(2,:), "k.");
%! hold off;
%! xlabel ("Feature 1 (arbitrary units)");
%! ylabel ("Feature 2 (arbitrary units)");
%! title ("GMM density (contours) and 300 samples");
