% magnitudeSonogramGate on 10 minutes of 16 kHz audio (frames of 512,
% hop 256, Hamming window, 512-point FFT) beside Octave's abs(fft) over the
% same frames: seconds, real-time factor, and the largest difference.
fs = 16000; seconds = 600;
frameSize = 512; overlap = 256; padded = 512; runs = 5;
randn('seed', 1);
wave = round(4000 * randn(1, fs * seconds));
hop = frameSize - overlap;
frames = fix((numel(wave) - overlap) / hop);
printf('%d s of %d Hz audio: %d frames of %d, %d-point FFT\n', seconds, fs, frames, frameSize, padded);

function [best, out] = bestOf(runs, fn)
  best = Inf;
  for r = 1:runs
    tic; out = fn(); best = min(best, toc);
  end
end

[mod, S] = bestOf(runs, @() magnitudeSonogramGate(wave, frameSize, overlap, padded, 1));
w = hamming(frameSize);
idx = (1:frameSize)' + (0:frames - 1) * hop;
octaveSpec = @() abs(fft(wave(idx) .* w, padded))(1:padded / 2 + 1, :);
[ref, R] = bestOf(runs, octaveSpec);
framed = wave(idx) .* w;
[fftOnly, ~] = bestOf(runs, @() abs(fft(framed, padded)));
printf('magnitudeSonogramGate:                 %7.3f s  %6.0fx real time\n', mod, seconds / mod);
printf('Octave framing, window, abs(fft):      %7.3f s  %6.0fx real time\n', ref, seconds / ref);
printf('Octave abs(fft) of ready frames alone: %7.3f s  %6.0fx real time\n', fftOnly, seconds / fftOnly);
printf('module time / Octave time: %.2f\n', mod / ref);
printf('largest difference relative to its column''s peak: %.3g\n', ...
       max(max(abs(S - R)) ./ max(R)));
