function y = toneBurst(fs, seconds, bursts, noise, seed)
  % y = toneBurst(fs, seconds, bursts, noise, seed): integer samples (a row)
  % of a recording of the given length holding sine bursts in low noise.
  % bursts: one row [startSec endSec freqHz amplitude] per burst; a burst
  % covers samples round(startSec*fs)+1 .. round(endSec*fs).
  % noise: standard deviation of the Gaussian noise (0 for silence).
  if nargin < 4, noise = 0; end
  if nargin < 5, seed = 1; end
  n = round(seconds * fs);
  y = zeros(1, n);
  for k = 1:rows(bursts)
    a = round(bursts(k, 1) * fs) + 1;
    b = min(n, round(bursts(k, 2) * fs));
    t = (0:(b - a)) / fs;
    y(a:b) = y(a:b) + bursts(k, 4) * sin(2 * pi * bursts(k, 3) * t);
  end
  if noise > 0
    randn('state', seed);
    y = y + noise * randn(1, n);
  end
  y = round(y);
end
