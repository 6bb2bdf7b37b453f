% LNEXPTOTALGATE Log of a sum of exponentials, log(sum(exp(x))), without overflow (log-sum-exp).
%   y = lnExpTotalGate(x)
%   y = lnExpTotalGate(x, unused)
%
%   Inputs
%     x       real double array of any shape (all its elements are summed); may be empty.
%     unused  a second input is accepted and not read.
%
%   Outputs
%     y  log(sum(exp(x(:)))), computed around the largest element so that it neither
%        overflows nor underflows; -Inf for an empty x.
%
%   It refuses no input or more than two, more than one output ("VECDIST requires ...") and
%   an x that is not a real full double array, with an error. It prints nothing.
%
%   Example:
%     y = lnExpTotalGate([1000 1000])   % 1000.7, where log(sum(exp(x))) gives Inf
%     y = lnExpTotalGate([1 2 3])       % 3.4076
%
%   See also mixtureScoreGate, bellDensityLnGate.
