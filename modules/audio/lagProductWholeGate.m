% LAGPRODUCTWHOLEGATE ACF (autocorrelation) of an integer frame, for pitch.
%
%   acf = lagProductWholeGate(frame)
%   acf = lagProductWholeGate(frame, maxShift)
%   acf = lagProductWholeGate(frame, maxShift, method)
%   acf = lagProductWholeGate(frame, maxShift, method, useMeanSubtraction)
%
%   Traps
%     Integer samples: each sample is rounded, so samples scaled to [-1, 1] (soundFileLoadGate,
%     audioread) become -1, 0 and 1; multiply them by 2^(nbits - 1) first. The message printed
%     then names wavReadInt.m, which is not an Octave function.
%     The mean is subtracted by default (lagProductGate's default is not to), and it is the
%     whole-number mean fix(sum / n) of the rounded samples.
%
%   Inputs
%     frame               vector of n integer sample values (8-bit -128..127 or 16-bit
%                         -32768..32767), one channel; each is rounded to an integer (half
%                         away from zero). May be empty.
%     maxShift            number of lags, 0 to n (default n, also for []).
%     method              which pairs (x(j), x(j+lag)) are summed for each lag (default 1,
%                         also for []): 1 the n - lag pairs that overlap; 2 the same, the sum
%                         divided by n - lag with the fraction dropped; 3 the first
%                         n - maxShift pairs for every lag; 4 the first maxShift pairs for
%                         every lag (maxShift at most (n + 1) / 2).
%     useMeanSubtraction  truncated toward zero; non-zero: the mean of the rounded samples,
%                         itself truncated (fix(sum / n)), is subtracted first (default 1,
%                         also for []).
%
%   Outputs
%     acf                 maxShift x 1 column of whole numbers, the sum of x(j) x(j+lag) for
%                         lags 0 .. maxShift - 1, summed exactly in 64-bit integers.
%
%   As lagProductGate on integers, but the mean is subtracted by default and is a whole
%   number: for [1 2 4] it is 2, not 7/3. When every sample is 1 or less it prints "Input
%   frame signals are all <=1 in lagProductWholeGate()! Perhaps you should use wavReadInt.m
%   instead?" and goes on. Inputs after the fourth are ignored. It refuses a call without
%   inputs, a frame that is not a real double vector, samples so large that the sums would
%   not be exact, a maxShift outside 0 .. n (or above (n + 1) / 2 for method 4) and a method
%   other than 1 to 4 ("Unknown method for frame2acf()!", also printed).
%
%   Example:
%     acf = lagProductWholeGate([1 2 4])'            % [5 0 -2]: the frame less 2 is -1 0 2
%     acf = lagProductWholeGate([1 2 4 3], 4, 1, 0)' % [30 22 10 3]: no mean subtracted
%
%   See also lagProductGate, lagGapWholeGate, lagNormWholeGate, contourTrackGate.

%!test
%! % the autocorrelation by conv of the rounded samples less their whole-number mean
%! x = randn(1, 50) * 3000; n = numel(x); r = round(x);
%! rm = r - fix(sum(r) / n); c = conv(rm, fliplr(rm));
%! assert(lagProductWholeGate(x), c(n:end)');
%! c = conv(r, fliplr(r));
%! assert(lagProductWholeGate(x, 20, 1, 0), c(n:n + 19)');
%! assert(lagProductWholeGate(x, 20, 2, 0), fix(c(n:n + 19)' ./ (n - (0:19)')));

%!error <frame values are too large for exact integer sums> lagProductWholeGate ([1e10 1e10])
%!error <maxShift must be a number from 0 to 4> lagProductWholeGate (1:4, 5)
