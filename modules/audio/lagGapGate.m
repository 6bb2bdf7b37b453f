% LAGGAPGATE AMDF (average magnitude difference function) of a frame, for pitch.
%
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

%!test
%! % methods 1 and 2 against the sums by hand
%! x = randn(1, 40) * 1000; n = numel(x);
%! hand = arrayfun(@(lag) sum(abs(x(1:n - lag) - x(1 + lag:n))), (0:29)');
%! assert(lagGapGate(x, 30), hand, 1e-9);
%! assert(lagGapGate(x, 30, 2), hand ./ (n - (0:29)'), 1e-9);
%! assert(lagGapGate(x), arrayfun(@(lag) sum(abs(x(1:n - lag) - x(1 + lag:n))), (0:n - 1)'), 1e-9);

%!error <maxShift must be a number from 0 to 4> lagGapGate (1:4, 5)
%!error <lagGapGate requires 1 input arguments> lagGapGate ()

%!demo
%! % The AMDF of one voiced frame of the example recording: with method 1 the sums of long lags
%! % hold fewer pairs and dip lower; the average (method 2) dips deepest at the period
%! f = fullfile(fileparts(which('lagGapGate')), 'speech.wav');
%! [y, fs, nbits] = soundFileLoadGate(f);
%! frame = y(16000 + (1:640)) * 2^(nbits - 1);   % 40 ms from 1 s on, integer sample values
%! sums = lagGapGate(frame, 320, 1);
%! means = lagGapGate(frame, 320, 2);
%! band = round(fs / 500):319;                    % lags of 500 Hz down to 50 Hz
%! [~, k] = min(means(band + 1)); lag = band(k);
%! clf;
%! subplot(2, 1, 1);
%! plot(0:319, sums, 'b', 'linewidth', 1.5); xlim([0 320]);
%! ylabel('Sum (sample values)');
%! title('AMDF of speech.wav at 1 s (lagGapGate): method 1, the sums');
%! subplot(2, 1, 2);
%! plot(0:319, means, 'b', 'linewidth', 1.5, lag, means(lag + 1), 'ro', 'markersize', 10, ...
%!      'linewidth', 2);
%! xlim([0 320]);
%! xlabel('Lag (samples)'); ylabel('Mean (sample values)');
%! title(sprintf('method 2, the means: deepest dip at %d samples, %.1f Hz', lag, fs / lag));
