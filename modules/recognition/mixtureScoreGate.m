% MIXTURESCOREGATE Log likelihood of data under a Gaussian mixture model (GMM).
%   logProb = mixtureScoreGate(data, gmmParam)
%   [logProb, mixProb] = mixtureScoreGate(...)
%
%   logProb is log(sum over mixtures k of w_k * N(x; mu_k, sigma_k)) for each column x of data,
%   with diagonal covariances.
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
%   It prints the model it builds (its fields between <...> lines) and the trace lines
%   "Here0", "Here1" and "Here2".
%
%   Example:
%     g = struct('mu', {[0; 0], [3; 3]}, 'sigma', {1, [1; 2]}, 'w', {0.5, 0.5});
%     [logProb, mixProb] = mixtureScoreGate([0 3; 0 3], g);
%     logProb   % -2.5302 -2.8774
%
%   See also bellDensityGate, bellDensityLnGate, lnExpTotalGate, centroidGroupingGate.
