% LAGPRODUCTGATE ACF (autocorrelation function) of one frame, for pitch (f0).
%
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

%!test
%! % method 1 is the second half of the full autocorrelation, here by conv
%! x = randn(1, 50) * 1000; n = numel(x);
%! c = conv(x, fliplr(x));
%! assert(lagProductGate(x), c(n:end)', 1e-6);
%! assert(lagProductGate(x, 20, 2), c(n:n + 19)' ./ (n - (0:19)'), 1e-9);
%! xm = x - mean(x); c = conv(xm, fliplr(xm));
%! assert(lagProductGate(x, 20, 1, 1), c(n:n + 19)', 1e-6);

%!error <maxShift must be a number from 0 to 4> lagProductGate (1:4, 5)
%!error <lagProductGate requires 1 input arguments> lagProductGate ()

%!demo
%! % The ACF of one voiced frame of the example recording: its highest peak gives the period
%! f = fullfile(fileparts(which('lagProductGate')), 'speech.wav');
%! [y, fs, nbits] = soundFileLoadGate(f);
%! frame = y(16000 + (1:640)) * 2^(nbits - 1);   % 40 ms from 1 s on, integer sample values
%! out = lagProductGate(frame, 320);
%! band = round(fs / 500):319;                    % lags of 500 Hz down to 50 Hz
%! [~, k] = max(out(band + 1)); lag = band(k);
%! clf;
%! plot(0:319, out, 'b', 'linewidth', 1.5, lag, out(lag + 1), 'ro', 'markersize', 10, ...
%!      'linewidth', 2);
%! xlim([0 320]);
%! xlabel('Lag (samples)'); ylabel('ACF (sum of products, sample values squared)');
%! title(sprintf('ACF of speech.wav at 1 s (lagProductGate): period %d samples, %.1f Hz', ...
%!               lag, fs / lag));
%! legend('ACF', 'highest peak from lag 32');
