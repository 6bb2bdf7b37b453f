% LNEXPTOTALGATE Log-sum-exp, log(sum(exp(x))), without overflow.
%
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

%!test
%! ## Against log (sum (exp (x))) on safe values, and shifted far beyond exp's range.
%! x = [0.5 -1 2; 3 0 -2.5];
%! assert (lnExpTotalGate (x), log (sum (exp (x(:)))), 1e-14);
%! assert (lnExpTotalGate (x + 1000), 1000 + log (sum (exp (x(:)))), 1e-12);
%! assert (lnExpTotalGate (x - 1000), -1000 + log (sum (exp (x(:)))), 1e-12);
%! assert (lnExpTotalGate ([]), -Inf);

%!error <x must be a real, full double array>
%! lnExpTotalGate (single (1));
