% Run by bench_pitch.sh with bench_file and bench_contour set: the memory
% that one call of contourTrackGate with one output adds to Octave holding
% the wave (the peak resident size during the call, read from /proc after
% resetting it, less the resident size before), then its time, best of
% three, and the contour written to bench_contour as raw doubles.
[y, fs] = audioread(bench_file);
wave = round(y(:, 1)' * 32768);
clear y
seconds = numel(wave) / fs;
contourTrackGate(wave(1:fs), fs, 16);                % load the module
fid = fopen('/proc/self/clear_refs', 'w');           % reset the peak resident size
if fid >= 0, fprintf(fid, '5'); fclose(fid); end
before = procStatus('VmRSS');
tic;
pitch = contourTrackGate(wave, fs, 16);
elapsed = toc;
extra = (procStatus('VmHWM') - before) / 1024;
if fid >= 0 && ~isnan(extra)
  printf('  memory of the call: %.0f MB above Octave holding the wave (%.0f MB resident before the call)\n', extra, before / 1024);
else
  printf('  memory of the call: not measured (no /proc peak reset here)\n');
end
for r = 1:2
  tic;
  pitch = contourTrackGate(wave, fs, 16);
  elapsed(end + 1) = toc;
end
best = min(elapsed);
printf('  %.2f s for %.0f s of audio (best of %d), real-time factor %.4f, %d frames, %.0f%% voiced\n', ...
       best, seconds, numel(elapsed), best / seconds, numel(pitch), 100 * mean(pitch > 0));
fid = fopen(bench_contour, 'w');
fwrite(fid, pitch, 'double');
fclose(fid);
