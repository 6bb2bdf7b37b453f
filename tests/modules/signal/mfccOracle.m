function out = mfccOracle(y, mp)
  % out = mfccOracle(y, mp): MFCC features computed in Octave by the steps
  % of the README's MFCC section: pre-emphasis, frames that start overlap
  % samples before each hop, log energy, a Hamming window applied twice,
  % single-precision FFT magnitudes, the 20-band triangular filter bank,
  % cosine transform and deltas.
  bandTable = [1 3 5; 3 5 7; 5 7 9; 7 9 11; 9 11 13; 11 13 15; 13 15 17; 15 17 19; ...
               17 19 21; 19 21 23; 23 27 31; 27 31 35; 31 35 40; 35 40 46; 40 46 55; ...
               46 55 61; 55 61 70; 61 70 81; 70 81 93; 81 93 108];
  L = mp.frameSize;
  y = filter([1 -0.95], 1, y(:));
  n = numel(y);
  hop = L - mp.overlap;
  F = ceil(n / hop);
  at = (0:L - 1)' + (0:F - 1) * hop - mp.overlap;    % 0-based sample of each place
  frames = zeros(L, F);
  inside = at >= 0 & at < n;
  frames(inside) = y(at(inside) + 1);
  energy = log10(sum(frames .^ 2, 1) / L);
  w = hamming(L);
  mag = double(abs(fft(single(frames .* w) .* single(w))));
  bands = zeros(mp.tbfNum, F);
  for b = 1:mp.tbfNum
    lo = bandTable(b, 1); c = bandTable(b, 2); hi = bandTable(b, 3);
    weight = zeros(1, L);
    weight(lo:c) = ((lo:c) - lo) / (c - lo);
    weight(c + 1:hi) = 1 - ((c + 1:hi) - c) / (hi - c);
    bands(b, :) = log((weight * mag) .^ 2);
  end
  dct = cos(pi * (1:mp.cepsNum)' * ((0:mp.tbfNum - 1) + 0.5) / mp.tbfNum);
  out = dct * bands;
  if mp.useEnergy
    out = [out; energy];
  end
  if mp.useDelta
    f = [zeros(rows(out), 2), out, zeros(rows(out), 2)];
    t = 3:F + 2;
    out = [out; (f(:, t + 1) - f(:, t - 1) + 2 * (f(:, t + 2) - f(:, t - 2))) / 10];
  end
end
