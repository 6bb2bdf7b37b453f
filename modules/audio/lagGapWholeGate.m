% LAGGAPWHOLEGATE AMDF of an integer frame, with exact integer sums, for pitch.
%
%   amdf = lagGapWholeGate(frame)
%   amdf = lagGapWholeGate(frame, maxShift)
%   amdf = lagGapWholeGate(frame, maxShift, method)
%
%   Traps
%     Integer samples: each sample is rounded, so samples scaled to [-1, 1] (soundFileLoadGate,
%     audioread) become -1, 0 and 1; multiply them by 2^(nbits - 1) first. The message printed
%     then names wavReadInt.m, which is not an Octave function.
%     Samples whose rounded value lies beyond the int range -2^31 .. 2^31 - 1 are refused;
%     NaN counts as 0.
%
%   Inputs
%     frame     vector of n integer sample values (8-bit -128..127 or 16-bit -32768..32767),
%               one channel; each is rounded to an integer (half away from zero). May be empty.
%     maxShift  number of lags, 0 to n (default n, also for []).
%     method    which pairs (x(j), x(j+lag)) are summed for each lag (default 1, also for []):
%               1 the n - lag pairs that overlap; 2 the same, the sum divided by n - lag with
%               the fraction dropped; 3 the first n - maxShift pairs for every lag; 4 the first
%               maxShift pairs for every lag (maxShift at most (n + 1) / 2).
%
%   Outputs
%     amdf      maxShift x 1 column of whole numbers, the sum of |x(j) - x(j+lag)| for lags
%               0 .. maxShift - 1, summed exactly in integers.
%
%   As lagGapGate, on integers. When every sample is 1 or less it prints "Input frame signals
%   are all <= 1! Perhaps you should use wavReadInt.m instead?" (no line end) and goes on.
%   Inputs after the third are ignored. It refuses a call without inputs, a frame that is not
%   a real double vector, a maxShift outside 0 .. n (or above (n + 1) / 2 for method 4) and a
%   method other than 1 to 4 ("Unknown method for frame2amdf()!", also printed).
%
%   Example:
%     amdf = lagGapWholeGate([1.4 2.6 -1.5])'   % [0 7 3]: the samples are 1 3 -2
%     amdf = lagGapWholeGate([1 2 4 3], 3, 2)'  % [0 1 2]: 4/3 and 4/2 truncated
%
%   See also lagGapGate, lagProductWholeGate, lagNormWholeGate, periodicityTableGate.

%!test
%! % the sums by hand over the rounded samples; method 2 drops the fraction of each mean
%! x = randn(1, 40) * 1000; n = numel(x); r = round(x);
%! hand = arrayfun(@(lag) sum(abs(r(1:n - lag) - r(1 + lag:n))), (0:29)');
%! assert(lagGapWholeGate(x, 30), hand);
%! assert(lagGapWholeGate(x, 30, 2), fix(hand ./ (n - (0:29)')));

%!error <maxShift must be a number from 0 to 4> lagGapWholeGate (1:4, 5)
%!error <lagGapWholeGate requires 1 input arguments> lagGapWholeGate ()
