% LAGNORMWHOLEGATE NSDF (normalised squared difference) of an integer frame.
%
%   output = lagNormWholeGate(frame)
%   output = lagNormWholeGate(frame, maxShift)
%   output = lagNormWholeGate(frame, maxShift, method)
%
%   Traps
%     Integer samples: each sample is rounded, so samples scaled to [-1, 1] (soundFileLoadGate,
%     audioread) become -1, 0 and 1; multiply them by 2^(nbits - 1) first. The message printed
%     then names wavReadInt.m, which is not an Octave function.
%
%   Inputs
%     frame     vector of n integer sample values (8-bit -128..127 or 16-bit -32768..32767),
%               one channel; each is rounded to an integer (half away from zero). May be empty.
%     maxShift  number of lags, 0 to n (default n, also for []).
%     method    which pairs (x(j), x(j+lag)) are summed for each lag (default 1, also for []):
%               1 and 2 the n - lag pairs that overlap; 3 the first n - maxShift pairs for
%               every lag; 4 the first maxShift pairs for every lag (maxShift at most
%               (n + 1) / 2).
%
%   Outputs
%     output    maxShift x 1 column, for lags 0 .. maxShift - 1: 2 r / m, r the sum of
%               x(j) x(j+lag) over the pairs and m the sum of the squares of both members of
%               the pairs, both summed exactly in 64-bit integers; r itself where m is 0.
%
%   As lagNormGate, on the rounded samples. When every sample is 1 or less it prints "Input
%   frame signals are all <= 1! Perhaps you should use wavReadInt.m instead?" and goes on.
%   Inputs after the third are ignored. It refuses a call without inputs, a frame that is
%   not a real double vector, samples so large that the sums would not be exact, a maxShift
%   outside 0 .. n (or above (n + 1) / 2 for method 4) and a method other than 1 to 4
%   ("Unknown method for frame2nsdf()!", also printed).
%
%   Example:
%     output = lagNormWholeGate([1.2 1.6 4 3])'   % [1 0.88 0.6667 0.6]: the samples 1 2 4 3
%
%   See also lagNormGate, lagProductWholeGate, lagGapWholeGate, contourTrackGate.

%!test
%! % 2 r / m by hand over the rounded samples
%! x = [2.5, -3.5, randn(1, 38) * 1000]; n = numel(x);
%! q = round(x);                                % halves away from zero, as the module rounds
%! r = arrayfun(@(lag) sum(q(1:n - lag) .* q(1 + lag:n)), (0:29)');
%! m = arrayfun(@(lag) sum(q(1:n - lag) .^ 2 + q(1 + lag:n) .^ 2), (0:29)');
%! assert(lagNormWholeGate(x, 30), 2 * r ./ m, 1e-12);

%!error <frame values are too large for exact integer sums> lagNormWholeGate ([1e10 1e10])
%!error <maxShift must be a number from 0 to 4> lagNormWholeGate (1:4, 5)
