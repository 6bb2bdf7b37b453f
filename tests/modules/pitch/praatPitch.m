function [t, f0] = praatPitch(wavFile, floorHz, ceilingHz)
  % [t, f0] = praatPitch(wavFile, floorHz, ceilingHz): pitch of a WAV file by
  % Praat's autocorrelation method (10 ms step), run as a separate program.
  % t: frame times in seconds; f0: Hz, 0 where Praat finds no voicing.
  if nargin < 2, floorHz = 60; end
  if nargin < 3, ceilingHz = 700; end
  script = fullfile(fileparts(mfilename('fullpath')), 'praatPitch.praat');
  outFile = [tempname() '.txt'];
  cmd = sprintf('praat --no-pref-files --run "%s" "%s" "%s" %g %g 2>&1', script, wavFile, outFile, floorHz, ceilingHz);
  [status, text] = system(cmd);
  if status ~= 0
    error('praatPitch: praat failed: %s', text);
  end
  data = load(outFile);
  delete(outFile);
  t = data(:, 1)';
  f0 = data(:, 2)';
end
