function file = speechFixture(text, voice, pitch, speed)
  % file = speechFixture(text, voice, pitch, speed): a temporary 16 kHz,
  % 16-bit mono WAV file of the text spoken by espeak-ng (voice such as
  % 'en-us+f2', pitch 0..99, speed in words per minute), resampled by sox.
  if nargin < 4, speed = 150; end
  file = [tempname() '.wav'];
  raw = [tempname() '.wav'];
  cmd = sprintf('espeak-ng -v %s -p %d -s %d -w "%s" "%s" 2>&1', voice, pitch, speed, raw, text);
  [status, out] = system(cmd);
  if status ~= 0, error('speechFixture: espeak-ng failed: %s', out); end
  cmd = sprintf('sox "%s" -r 16000 -b 16 -c 1 "%s" 2>&1', raw, file);
  [status, out] = system(cmd);
  delete(raw);
  if status ~= 0, error('speechFixture: sox failed: %s', out); end
end
