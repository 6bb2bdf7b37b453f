% LAGPRODUCTGATE ACF (autocorrelation function) of one frame, a pitch function.
%   acf = lagProductGate(frame)
%   acf = lagProductGate(frame, maxShift)
%   acf = lagProductGate(frame, maxShift, method)
%   acf = lagProductGate(frame, maxShift, method, useMeanSubtraction)
%
%   Inputs
%     frame               vector of n samples (doubles, one channel); may be empty.
%     maxShift            number of lags, 0 to n (default n, also for []).
%     method              which pairs (x(j), x(j+lag)) are summed for each lag (default 1,
%                         also for []): 1 the n - lag pairs that overlap; 2 the same, the sum
%                         divided by n - lag (the average); 3 the first n - maxShift pairs for
%                         every lag; 4 the first maxShift pairs for every lag (maxShift at
%                         most (n + 1) / 2).
%     useMeanSubtraction  truncated toward zero; non-zero: the frame's mean is subtracted
%                         first (default 0, also for []).
%
%   Outputs
%     acf                 maxShift x 1 column, the sum of x(j) x(j+lag) for lags
%                         0 .. maxShift - 1.
%
%   A peak of the ACF at lag L suggests a period of L samples. Inputs after the fourth are
%   ignored. It refuses a call without inputs, a frame that is not a real double vector, a
%   maxShift outside 0 .. n (or above (n + 1) / 2 for method 4) and a method other than 1 to
%   4 ("Unknown method for frame2acf()!", also printed). Method 1 gives the second half of
%   xcorr(frame) of the signal package: lags 0 and up, not normalised.
%
%   Example:
%     acf = lagProductGate([1 2 4 3])'            % [30 22 10 3]: lag 1 is 1*2 + 2*4 + 4*3
%     acf = lagProductGate([1 2 4 3], 3, 1, 1)'   % [5 0.75 -2.5]: the mean 2.5 subtracted
%
%   See also lagProductWholeGate, lagGapGate, lagNormGate, periodicityTableGate,
%   contourTrackGate.
