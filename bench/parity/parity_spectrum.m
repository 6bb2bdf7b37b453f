% frameSpectrumGate beside abs(fft(single(F))): frame matrices of 60 s and
% 600 s of 16 kHz audio in frames of 512 and 256 samples, no window.
randn('seed', 1);
for L = [512 256]
  for seconds = [60 600]
    F = round(randn(L, seconds * 16000 / L) * 3000);
    paritySide(sprintf('frameSpectrumGate (%d x %d)', L, columns(F)), 'abs(fft(single(F)))', ...
               @() frameSpectrumGate(F, 0), @() abs(fft(single(F))));
  end
end
clear F
