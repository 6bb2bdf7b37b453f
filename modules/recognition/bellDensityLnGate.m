% BELLDENSITYLNGATE Natural logarithm of the Gaussian (normal) density of each data column.
%   logProb = bellDensityLnGate(data, gPrm)
%
%   The log density of a Gaussian with mean gPrm.mu and a diagonal covariance (one variance
%   shared by every dimension, or one per dimension), computed directly in the log domain.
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
%   Before the densities it prints mu and sigma as two lines "vec = ..." (sigma's first dim
%   values at most), also when it then refuses sigma.
%
%   Example:
%     logProb = bellDensityLnGate([0 1; 0 0], struct('mu', [0; 0], 'sigma', 1))   % -1.8379 -2.3379
%
%   See also bellDensityGate, mixtureScoreGate, lnExpTotalGate.
