% Spectrum modules against Octave's abs(fft(x .* hamming(L), P)).
rand('seed', 11); randn('seed', 11);
x = round(randn(1, 5000) * 3000);

% magnitudeSonogramGate: frameSize, overlap, paddedSize, useHammingWin
cases = [256 128 512 1
         256 0   256 0
         200 50  256 2       % any non-zero value windows
         512 384 1024 1
         2   1   2   1];
for k = 1:rows(cases)
  c = num2cell(cases(k, :));
  S = magnitudeSonogramGate(x, c{:});
  err = max(columnError(S, specOracle(x, c{:})));
  assert(err < 1e-12, 'case %s: relative error %g', mat2str(cases(k, :)), err);
end
% the wave's shape does not matter; a wave shorter than a frame has no column
assert(isequal(magnitudeSonogramGate(x', 256, 128, 512, 1), magnitudeSonogramGate(x, 256, 128, 512, 1)));
assert(isequal(size(magnitudeSonogramGate(x(1:200), 256, 100, 256, 1)), [129 0]));
assert(isequal(size(magnitudeSonogramGate([], 256, 100, 256, 1)), [129 0]));
% a one-sample Hamming window weighs 0.08
assert(max(abs(magnitudeSonogramGate([10 20], 1, 0, 2, 1) - 0.08 * [10 20; 10 20])(:)) < 1e-14);

% frameSpectrumGate: single-precision FFT, all bins; frameMagnitudeGate:
% the same magnitudes rounded to single precision.
frames = reshape(x(1:2560), 256, 10);
for win = [0 1]
  if win, w = hamming(256); else, w = ones(256, 1); end
  want = double(abs(fft(single(frames) .* single(w))));
  M = frameSpectrumGate(frames, win);
  err = max(columnError(M, want));
  assert(err < 1e-5, 'frameSpectrumGate, window %d: relative error %g', win, err);
  assert(isequal(frameMagnitudeGate(frames, win), double(single(M))));
  assert(max(max(abs(M(2:end, :) - M(end:-1:2, :)))) < 1e-6 * max(M(:)), 'bins k and M - k differ');
end
assert(~isequal(frameSpectrumGate(frames, 0), frameSpectrumGate(frames, 1)));
assert(isequal(frameSpectrumGate(frames, 1), frameSpectrumGate(frames, -3)));
assert(isequal(size(frameSpectrumGate(zeros(8, 0), 1)), [8 0]));
