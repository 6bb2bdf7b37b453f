function file = soxWave(folder, name, format, channels, piped)
  % file = soxWave(folder, name, format, channels[, piped]): an 8 kHz WAV
  % file of 801 samples per channel made by sox with the format options
  % (such as '-b 16 -e signed-integer'); each channel holds another signal.
  % With piped true sox writes to a pipe, so it leaves the sizes in the
  % header as placeholders.
  generators = {'whitenoise', 'sine 300', 'square 440', 'sawtooth 97'};
  file = fullfile(folder, [name '.wav']);
  synth = sprintf('synth 801s %s', strjoin(generators(1:channels), ' '));
  if nargin > 4 && piped
    % -V1: failures only, not the warning that the sizes will be wrong.
    cmd = sprintf('sox -V1 -r 8000 -n %s -c %d -t wav - %s | cat > "%s"', format, channels, synth, file);
  else
    cmd = sprintf('sox -r 8000 -n %s -c %d "%s" %s 2>&1', format, channels, file, synth);
  end
  [status, out] = system(cmd);
  if status ~= 0, error('soxWave: sox failed: %s', out); end
end
