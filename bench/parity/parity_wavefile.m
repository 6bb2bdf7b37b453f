% soundFileLoadGate beside audioread on sox-made 16 kHz files of 60 s and
% 600 s (16-bit mono) and 60 s of 8-bit stereo; audioread's columns are
% interleaved into one column as the module returns them.
folder = tempname();
mkdir(folder);
files = {
  'mono16_60s', '-b 16 -e signed-integer -c 1', 'synth 60 whitenoise vol 0.5'
  'mono16_600s', '-b 16 -e signed-integer -c 1', 'synth 600 whitenoise vol 0.5'
  'stereo8_60s', '-b 8 -e unsigned-integer -c 2', 'synth 60 whitenoise sine 300 vol 0.5'
};
for k = 1:rows(files)
  file = fullfile(folder, [files{k, 1} '.wav']);
  [status, out] = system(sprintf('sox -r 16000 -n %s "%s" %s 2>&1', files{k, 2}, file, files{k, 3}));
  if status ~= 0, error('parity_wavefile: sox failed: %s', out); end
end
for k = 1:rows(files)
  file = fullfile(folder, [files{k, 1} '.wav']);
  paritySide(sprintf('soundFileLoadGate (%s)', files{k, 1}), 'audioread, interleaved', ...
             @() soundFileLoadGate(file), @() reshape(audioread(file).', [], 1));
end
confirm_recursive_rmdir(false);
rmdir(folder, 's');
