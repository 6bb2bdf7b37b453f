function file = soxWave(folder, name, format, channels)
  % file = soxWave(folder, name, format, channels): an 8 kHz WAV file of 801
  % samples per channel made by sox with the format options (such as
  % '-b 16 -e signed-integer'); each channel holds another signal.
  generators = {'whitenoise', 'sine 300', 'square 440', 'sawtooth 97'};
  file = fullfile(folder, [name '.wav']);
  cmd = sprintf('sox -r 8000 -n %s -c %d "%s" synth 801s %s 2>&1', format, channels, file, ...
                strjoin(generators(1:channels), ' '));
  [status, out] = system(cmd);
  if status ~= 0, error('soxWave: sox failed: %s', out); end
end
