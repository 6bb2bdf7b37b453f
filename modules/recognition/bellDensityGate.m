% BELLDENSITYGATE Gaussian (normal) probability density of each data column.
%   prob = bellDensityGate(data, gPrm)
%
%   The density of a Gaussian with mean gPrm.mu and a diagonal covariance: one variance
%   shared by every dimension, or one variance per dimension.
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
%     prob = bellDensityGate([0 1; 0 0], struct('mu', [0; 0], 'sigma', 1))   % 0.1592 0.0965
%
%   See also bellDensityLnGate, mixtureScoreGate.
