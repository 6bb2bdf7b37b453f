% LAGNORMGATE NSDF (normalised squared difference function) of one frame, a pitch function.
%   output = lagNormGate(frame)
%   output = lagNormGate(frame, maxShift)
%   output = lagNormGate(frame, maxShift, method)
%
%   Inputs
%     frame     vector of n samples (doubles, one channel); may be empty.
%     maxShift  number of lags, 0 to n (default n, also for []).
%     method    which pairs (x(j), x(j+lag)) are summed for each lag (default 1, also for []):
%               1 and 2 the n - lag pairs that overlap; 3 the first n - maxShift pairs for
%               every lag; 4 the first maxShift pairs for every lag (maxShift at most
%               (n + 1) / 2).
%
%   Outputs
%     output    maxShift x 1 column, for lags 0 .. maxShift - 1: 2 r / m, r the sum of
%               x(j) x(j+lag) over the pairs and m the sum of the squares of both members of
%               the pairs; r itself where m is 0. Values lie in -1 .. 1, with 1 at lag 0
%               unless the frame is all zeros.
%
%   A peak near 1 at lag L suggests a period of L samples, whatever the loudness. Inputs
%   after the third are ignored. It refuses a call without inputs, a frame that is not a
%   real double vector, a maxShift outside 0 .. n (or above (n + 1) / 2 for method 4) and a
%   method other than 1 to 4 ("Unknown method for frame2nsdf()!", also printed).
%
%   Example:
%     output = lagNormGate([1 2 4 3])'   % [1 0.88 0.6667 0.6]: lag 1 is 2 * 22 / (21 + 29)
%
%   See also lagNormWholeGate, lagProductGate, lagGapGate, contourTrackGate.
