% track_pitch.m: tracks the pitch of the shipped speech recording with
% contourTrackGate and prints a summary of the contour.
% The recording is 16 kHz, 16-bit mono speech made by make_speech.sh.
% Run from the repository folder with the built modules on the path, e.g.
%   octave-cli --no-history --eval "addpath(fullfile(pwd, 'build', 'mex')); run('examples/track_pitch.m')"

here = fileparts(mfilename('fullpath'));
if isempty(here), here = fileparts(which('track_pitch')); end
file = fullfile(here, 'speech.wav');
info = audioinfo(file);
[y, fs] = audioread(file);
nbits = info.BitsPerSample;
% The tracker wants integer sample values, not samples scaled to [-1, 1].
wave = round(y(:, 1)' * 2 ^ (nbits - 1));

[pitch, clarity] = contourTrackGate(wave, fs, nbits);

% At 16 kHz the default frame is 640 samples with an overlap of 480: a
% pitch value every 160 samples (10 ms).
hop = 160 / fs;
voiced = pitch > 0;
semitoneToHz = @(p) 440 * 2 .^ ((p - 69) / 12);
printf('Pitch of %s\n', 'speech.wav');
printf('  duration      %.2f s (%d Hz, %d bits)\n', numel(wave) / fs, fs, nbits);
printf('  frames        %d, one every %.1f ms\n', numel(pitch), hop * 1000);
printf('  voiced        %d frames (%.0f%%)\n', sum(voiced), 100 * mean(voiced));
if any(voiced)
  p = pitch(voiced);
  printf('  median pitch  %.1f semitones (%.0f Hz)\n', median(p), semitoneToHz(median(p)));
  printf('  pitch range   %.1f .. %.1f semitones (%.0f .. %.0f Hz)\n', min(p), max(p), ...
         semitoneToHz(min(p)), semitoneToHz(max(p)));
  % Text plot: one column per 100 ms (median of its voiced frames), one row
  % per two semitones; '.' marks a column without voiced frames.
  perColumn = max(1, round(0.1 / hop));
  columns = ceil(numel(pitch) / perColumn);
  level = nan(1, columns);
  for c = 1:columns
    part = pitch((c - 1) * perColumn + 1:min(c * perColumn, numel(pitch)));
    if any(part > 0), level(c) = median(part(part > 0)); end
  end
  top = 2 * floor(max(p) / 2); bottom = 2 * floor(min(p) / 2);
  printf('\n  semitones   contour (one column per 100 ms)\n');
  for row = top:-2:bottom
    line = repmat(' ', 1, columns);
    line(level >= row & level < row + 2) = '*';
    printf('  %5.0f %5.0f Hz |%s\n', row, semitoneToHz(row), line);
  end
  axis = repmat('-', 1, columns);
  axis(isnan(level)) = '.';
  printf('  %14s +%s\n', '', axis);
  printf('  %14s  0 s%s%.1f s\n', '', repmat(' ', 1, max(1, columns - 8)), numel(wave) / fs);
end
