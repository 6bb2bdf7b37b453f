% The FFT across lengths: magnitudeSonogramGate (frames of 256, hop 128,
% Hamming window) beside abs(fft(frames .* hamming(256), P)) with the frames
% gathered in the same call, and frameSpectrumGate beside abs(fft(single(F)))
% on columns of 256 to 262144 points. Memory: the peak a call adds beyond its
% inputs, in units of its output's size, for this build and the earlier one.
lengths = [256 1024 4096 8192 32768 65536 262144];
fftMemory = @(name, out, mb, mbBefore) printf('%-44s peak beyond the inputs: %.2f x the output (before: %.2f x)\n', ...
                                              name, mb / (numel(out) * 8 / 2^20), mbBefore / (numel(out) * 8 / 2^20));

% One small call of each module first, so that the memory figures do not
% count the loading of the modules.
warm = {@() magnitudeSonogramGate(zeros(512, 1), 256, 128, 256, 1), @() frameSpectrumGate(zeros(256, 2), 0), ...
        sizesBefore('magnitudeSonogramGate', zeros(512, 1), 256, 128, 256, 1), sizesBefore('frameSpectrumGate', zeros(256, 2), 0)};
for k = 1:numel(warm)
  if ~isempty(warm{k}), warm{k}(); end
end

% magnitudeSonogramGate: 10^5 samples (fewer where the peer's complex
% P x frames result would pass 2^25 values).
randn('seed', 7);
wave = round(randn(1e5, 1) * 3000);
w = hamming(256);
for P = lengths
  frames = min(floor((numel(wave) - 256) / 128) + 1, floor(2^25 / P));
  x = wave(1:(frames - 1) * 128 + 256);
  idx = (1:256)' + (0:frames - 1) * 128;
  rows = P / 2 + 1;
  halfRows = @(X) X(1:rows, :);
  ours = @() magnitudeSonogramGate(x, 256, 128, P, 1);
  theirs = @() abs(halfRows(fft(x(idx) .* w, P)));
  before = sizesBefore('magnitudeSonogramGate', x, 256, 128, P, 1);
  name = sprintf('magnitudeSonogramGate (P %d, %d frames)', P, frames);
  [mb, out] = sizesPeak(ours);
  mbBefore = NaN;
  if ~isempty(before), mbBefore = sizesPeak(before); end
  sizesSide(name, 'abs(fft(x(idx) .* w, P))', ours, theirs, before, 5);
  fftMemory(name, out, mb, mbBefore);
  clear out
end
clear wave x idx

% frameSpectrumGate: 2^20 and 2^22 samples in columns of P points (the
% larger output is a fresh mapping on every call, whose page faults weigh
% on both sides).
for total = [2^20 2^22]
  for P = lengths
    F = round(randn(P, total / P) * 3000);
    ours = @() frameSpectrumGate(F, 0);
    theirs = @() abs(fft(single(F)));
    before = sizesBefore('frameSpectrumGate', F, 0);
    name = sprintf('frameSpectrumGate (%d x %d)', P, columns(F));
    [mb, out] = sizesPeak(ours);
    mbBefore = NaN;
    if ~isempty(before), mbBefore = sizesPeak(before); end
    sizesSide(name, 'abs(fft(single(F)))', ours, theirs, before, 7);
    fftMemory(name, out, mb, mbBefore);
    clear out
  end
end
clear F
