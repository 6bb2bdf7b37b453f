function S = specOracle(x, frameSize, overlap, padded, useWin)
  % S = specOracle(x, frameSize, overlap, padded, useWin): Octave's
  % abs(fft(frame .* hamming(frameSize), padded)), bins 0 .. padded/2, for
  % each whole frame of x (hop frameSize - overlap).
  x = x(:);
  hop = frameSize - overlap;
  F = max(0, fix((numel(x) - overlap) / hop));
  frames = x((1:frameSize)' + (0:F - 1) * hop);
  if useWin
    frames = frames .* hamming(frameSize);
  end
  S = abs(fft(frames, padded));
  S = S(1:fix(padded / 2) + 1, :);
end
