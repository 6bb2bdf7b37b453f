% LAGGAPGATE AMDF (average magnitude difference function) of one frame, a pitch function.
%   amdf = lagGapGate(frame)
%   amdf = lagGapGate(frame, maxShift)
%   amdf = lagGapGate(frame, maxShift, method)
%
%   Inputs
%     frame     vector of n samples (doubles, one channel); may be empty.
%     maxShift  number of lags, 0 to n (default n, also for []).
%     method    which pairs (x(j), x(j+lag)) are summed for each lag (default 1, also for []):
%               1 the n - lag pairs that overlap; 2 the same, the sum divided by n - lag (the
%               average); 3 the first n - maxShift pairs for every lag; 4 the first maxShift
%               pairs for every lag (maxShift at most (n + 1) / 2).
%
%   Outputs
%     amdf      maxShift x 1 column, the sum of |x(j) - x(j+lag)| for lags 0 .. maxShift - 1.
%
%   A dip of the AMDF at lag L suggests a period of L samples. Inputs after the third are
%   ignored. It refuses a call without inputs, a frame that is not a real double vector, a
%   maxShift outside 0 .. n (or above (n + 1) / 2 for method 4) and a method other than 1 to
%   4 ("Unknown method for frame2amdf()!", also printed).
%
%   Example:
%     amdf = lagGapGate([1 2 4 3])'         % [0 4 4 2]: lag 1 is |1-2| + |2-4| + |4-3|
%     amdf = lagGapGate([1 2 4 3], 3, 2)'   % [0 1.3333 2]: sums over 4, 3, 2 pairs averaged
%
%   See also lagGapWholeGate, lagProductGate, lagNormGate, periodicityTableGate,
%   contourTrackGate.
