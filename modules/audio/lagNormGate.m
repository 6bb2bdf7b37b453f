% LAGNORMGATE NSDF (normalised squared difference) of one frame, for pitch.
%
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

%!test
%! % 2 r / m by hand: r the sum of products, m of the squares of both members of the pairs
%! x = randn(1, 40) * 1000; n = numel(x);
%! r = arrayfun(@(lag) sum(x(1:n - lag) .* x(1 + lag:n)), (0:29)');
%! m = arrayfun(@(lag) sum(x(1:n - lag) .^ 2 + x(1 + lag:n) .^ 2), (0:29)');
%! assert(lagNormGate(x, 30), 2 * r ./ m, 1e-12);
%! assert(lagNormGate(x, 30, 2), 2 * r ./ m, 1e-12);
%! assert(lagNormGate(zeros(1, 5)), zeros(5, 1));

%!error <maxShift must be a number from 0 to 4> lagNormGate (1:4, 5)
%!error <lagNormGate requires 1 input arguments> lagNormGate ()

%!demo
%! % The NSDF of one voiced frame of the example recording: its highest peak gives the period
%! f = fullfile(fileparts(which('lagNormGate')), 'speech.wav');
%! [y, fs, nbits] = soundFileLoadGate(f);
%! frame = y(16000 + (1:640)) * 2^(nbits - 1);   % 40 ms from 1 s on, integer sample values
%! out = lagNormGate(frame, 320);
%! band = round(fs / 500):319;                    % lags of 500 Hz down to 50 Hz
%! [~, k] = max(out(band + 1)); lag = band(k);
%! clf;
%! plot(0:319, out, 'b', 'linewidth', 1.5, lag, out(lag + 1), 'ro', 'markersize', 10, ...
%!      'linewidth', 2);
%! xlim([0 320]);
%! xlabel('Lag (samples)'); ylabel('NSDF (-1 to 1)');
%! title(sprintf('NSDF of speech.wav at 1 s (lagNormGate): period %d samples, %.1f Hz', ...
%!               lag, fs / lag));
%! legend('NSDF', 'highest peak from lag 32');
