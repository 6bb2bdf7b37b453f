% Times contourTrackGate on bench_file (set by bench_pitch.sh).
[y, fs] = audioread(bench_file);
wave = round(y(:, 1)' * 32768);
seconds = numel(wave) / fs;
contourTrackGate(wave(1:fs), fs, 16);                % load the module
runs = 3;
elapsed = zeros(1, runs);
for r = 1:runs
  tic;
  pitch = contourTrackGate(wave, fs, 16);
  elapsed(r) = toc;
end
best = min(elapsed);
printf('contourTrackGate: %.2f s for %.0f s of audio (best of %d), real-time factor %.4f (%.0fx faster than real time), %d frames, %.0f%% voiced\n', ...
       best, seconds, runs, best / seconds, seconds / best, numel(pitch), 100 * mean(pitch > 0));
