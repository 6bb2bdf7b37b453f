% soundFileLoadGate against audioread on WAV files made by sox: channels
% interleaved in one column, reshape(y.', [], 1); the same samples when
% extra, odd-sized chunks surround the format and the data, and when sox
% writes to a pipe; formats that are not read give their own message.
confirm_recursive_rmdir(false);
folder = tempname();
mkdir(folder);
cleanup = onCleanup(@() rmdir(folder, 's'));

% name, sox format, channels, nbits returned
readable = {
  'u8mono', '-b 8 -e unsigned-integer', 1, 8
  'u8stereo', '-b 8 -e unsigned-integer', 2, 8
  's16mono', '-b 16 -e signed-integer', 1, 16
  's16stereo', '-b 16 -e signed-integer', 2, 16
  's16three', '-b 16 -e signed-integer', 3, 16      % extensible format, PCM sub-format
  'ulawmono', '-b 8 -e mu-law', 1, 16
  'ulawstereo', '-b 8 -e mu-law', 2, 16
};
for k = 1:rows(readable)
  [name, format, channels, nbits] = readable{k, :};
  file = soxWave(folder, name, format, channels);
  [ref, refFs] = audioread(file);
  [y, fs, bits] = soundFileLoadGate(file);
  assert(isequal(y, reshape(ref.', [], 1)), '%s: samples differ from audioread', name);
  % Split into one column per channel by the file's channel count.
  assert(isequal(reshape(y, audioinfo(file).NumChannels, []).', ref), '%s: channel split', name);
  assert(numel(y) == 801 * channels && fs == 8000 && refFs == 8000 && bits == nbits, name);
  assert(isequal(soundFileLoadGate(file), y));       % one output alone

  % Written to a pipe, the sizes in the header are placeholders: the
  % samples are those present, as audioread reads them (with 8-bit mono,
  % the pad byte sox adds to the odd-sized data is one more sample).
  piped = soxWave(folder, [name '_piped'], format, channels, true);
  fid = fopen(piped, 'r'); head = fread(fid, 44, 'uint8=>uint8')'; fclose(fid);
  assert(typecast(head(5:8), 'uint32') > 2^30, '%s: sox left the true RIFF size', name);
  [p, fs, bits] = soundFileLoadGate(piped);
  assert(isequal(p, reshape(audioread(piped).', [], 1)), '%s: piped samples differ from audioread', name);
  assert(any(numel(p) == 801 * channels + [0 1]) && fs == 8000 && bits == nbits, '%s: piped', name);

  % Extra chunks: an odd one before "fmt ", one between "fmt " and the
  % data (with whatever sox wrote there), one after the data; 801 one-byte
  % samples make the data chunk odd-sized too.
  chunks = riffChunks(file);
  ids = {chunks.id};
  fmt = chunks(strcmp(ids, 'fmt '));
  data = chunks(strcmp(ids, 'data'));
  others = chunks(!strcmp(ids, 'fmt ') & !strcmp(ids, 'data'));
  between = arrayfun(@(c) {c.id, c.data}, others, 'UniformOutput', false);
  spliced = fullfile(folder, [name '_chunks.wav']);
  writeRiff(spliced, [{{'JUNK', 1:3}, {'fmt ', fmt.data}, {'LIST', 'INFOx'}}, between, ...
                      {{'data', data.data}, {'zzzz', 7}}]);
  assert(isequal(soundFileLoadGate(spliced), y), '%s: extra chunks', name);
  assert(isequal(audioread(spliced), ref), '%s: audioread of the spliced file', name);

  % A "fmt " chunk longer than its record (odd-sized) is read in part and
  % skipped in full.
  longer = fullfile(folder, [name '_longfmt.wav']);
  if numel(fmt.data) == 16
    writeRiff(longer, [{{'fmt ', [fmt.data 0 0 9 9 9]}}, between, {{'data', data.data}}]);
    assert(isequal(soundFileLoadGate(longer), y), '%s: long fmt chunk', name);
  end
end

% Formats not read: sox format, the message's description.
refused = {
  '-b 24 -e signed-integer', 'extensible (format tag 65534) with sub-format PCM (1), 24 bits per sample'
  '-b 32 -e signed-integer', 'extensible (format tag 65534) with sub-format PCM (1), 32 bits per sample'
  '-b 32 -e floating-point', 'IEEE float (format tag 3), 32 bits per sample'
  '-b 64 -e floating-point', 'IEEE float (format tag 3), 64 bits per sample'
  '-b 8 -e a-law', 'A-law (format tag 6), 8 bits per sample'
};
for k = 1:rows(refused)
  file = soxWave(folder, sprintf('refused%d', k), refused{k, 1}, 1);
  expectError(@() soundFileLoadGate(file), ['Unsupported WAV format: ' refused{k, 2} ...
              '. Only 8- and 16-bit PCM and 8-bit mu-law are read.']);
end
