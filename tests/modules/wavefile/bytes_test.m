% soundFileLoadGate on WAV files written byte by byte: sample scaling,
% mu-law expansion, whole frames, files written to a pipe or cut short, an
% empty data chunk followed by other chunks, files that cannot be read and
% why, data beyond the output bound, formats and widths that are not read,
% input checks, and corrupted files.
confirm_recursive_rmdir(false);
folder = tempname();
mkdir(folder);
cleanup = onCleanup(@() rmdir(folder, 's'));
file = fullfile(folder, 'x.wav');
int16bytes = @(v) typecast(int16(v), 'uint8');

% Scaling: 8-bit bytes less 128 over 128, 16-bit samples over 32768.
writeRiff(file, {{'fmt ', fmtBytes(1, 1, 11025, 8)}, {'data', [0 128 255]}});
[y, fs, nbits] = soundFileLoadGate(file);
assert(isequal(y, [-1; 0; 0.9921875]) && fs == 11025 && nbits == 8);
writeRiff(file, {{'fmt ', fmtBytes(1, 1, 16000, 16)}, {'data', int16bytes([-32768 32767])}});
[y, fs, nbits] = soundFileLoadGate(file);
assert(isequal(y, [-1; 32767 / 32768]) && fs == 16000 && nbits == 16);
% 5 data bytes of 16-bit samples: two whole samples.
writeRiff(file, {{'fmt ', fmtBytes(1, 1, 8000, 16)}, {'data', [int16bytes([5 -6]) 1]}});
assert(isequal(soundFileLoadGate(file), [5; -6] / 32768));

% Mu-law: every code against the G.711 expansion and against audioread.
codes = 0:255;
u = bitxor(codes, 255);
e = bitand(bitshift(u, -4), 7);
m = bitand(u, 15);
g711 = (m .* 2 .^ (e + 3) + 132 * (2 .^ e - 1)) .* (1 - 2 * (u >= 128));
writeRiff(file, {{'fmt ', [fmtBytes(7, 1, 8000, 8) 0 0]}, {'data', codes}});
[y, fs, nbits] = soundFileLoadGate(file);
assert(isequal(y, g711' / 32768) && nbits == 16);
assert(isequal(y, audioread(file)));
assert(y(256) == 0 && y(1) == -32124 / 32768);        % codes 0xFF and 0x00

% Files written to a pipe (the data size left 0 or a placeholder, the RIFF
% size too) or cut short inside the data: the whole sample frames present
% are read. Frames of 16-bit stereo are 4 bytes; audioread agrees except on
% a size of 0, which it takes as no data.
frames = int16bytes([1 -2 3 -4 5 -6 7 -8]);
fmt16s = {'fmt ', fmtBytes(1, 2, 8000, 16)};
% declared data size, RIFF size ([]: the true one), bytes cut off the end, samples, why
partial = {
  hex2dec('7FFFF000'), hex2dec('7FFFF024'), 0, 1:8, 'sox writing to a pipe'
  hex2dec('FFFFFFFF'), hex2dec('FFFFFFFF'), 0, 1:8, 'sizes all ones'
  0, 0, 0, 1:8, 'sizes 0'
  0, [], 0, 1:8, 'data size 0, RIFF size true'
  40, [], 1, 1:6, 'cut inside the data: 15 bytes, three whole frames'
  40, [], 6, 1:4, 'cut inside the data: 10 bytes, two whole frames'
  hex2dec('7FFFF000'), hex2dec('7FFFF024'), 3, 1:6, 'pipe-written and cut'
};
expected = [1 -2 3 -4 5 -6 7 -8]' / 32768;
for k = 1:rows(partial)
  [declared, riffSize, cut, samples, why] = partial{k, :};
  args = {file, {fmt16s, {'data', frames, declared}}, 'RIFF', 'WAVE', riffSize};
  writeRiff(args{1:2 + 3 * !isempty(riffSize)});
  fid = fopen(file, 'r'); bytes = fread(fid, Inf, 'uint8=>uint8'); fclose(fid);
  fid = fopen(file, 'w'); fwrite(fid, bytes(1:end - cut), 'uint8'); fclose(fid);
  [y, fs, nbits] = soundFileLoadGate(file);
  assert(isequal(y, expected(samples)) && fs == 8000 && nbits == 16, why);
  if declared != 0
    assert(isequal(y, reshape(audioread(file).', [], 1)), '%s: audioread', why);
  end
end

% Whole sample frames only, as audioread reads them, also from a data chunk
% whose size is no multiple of a frame (one without a whole frame is refused,
% below): fmt chunk, data bytes, samples, why.
wholeFrames = {
  fmtBytes(1, 2, 8000, 16), int16bytes([100 -200 300]), [100; -200] / 32768, '16-bit stereo, 6 bytes'
  fmtBytes(1, 2, 8000, 8), mod(0:300, 256), (mod(0:299, 256)' - 128) / 128, '8-bit stereo, 301 bytes'
  [fmtBytes(7, 6, 8000, 8) 0 0], mod(0:604, 256), g711(mod(0:599, 256) + 1)' / 32768, '6-channel mu-law, 605 bytes'
};
for k = 1:rows(wholeFrames)
  [fmt, data, samples, why] = wholeFrames{k, :};
  writeRiff(file, {{'fmt ', fmt}, {'data', data}});
  y = soundFileLoadGate(file);
  assert(isequal(y, samples), why);
  assert(isequal(y, reshape(audioread(file).', [], 1)), '%s: audioread', why);
end

% A data size of 0 written to a pipe: the samples run to the end of the
% file, unless the bytes after the data header are chunks and nothing else
% (a 4-character id, a size, the data, a pad byte after an odd size but
% the last) within 1 MiB; then the data is empty, and audioread reads no
% samples either. Bytes after the data header, whether the data is empty,
% why.
chunk = @(id, n, data) [uint8(id) typecast(uint32(n), 'uint8') uint8(data)];
list = chunk('LIST', 4, 'INFO');
afterEmpty = {
  list, true, 'a LIST chunk'
  [list chunk('id3 ', 3, 1:3) 0], true, 'an odd-sized chunk with its pad byte'
  [list chunk('id3 ', 3, 1:3)], true, 'the last pad byte missing'
  [chunk('id3 ', 3, 1:3) list], false, 'a pad byte missing before another chunk'
  [list 0], false, 'a byte after the chunks'
  chunk('LIST', 5, 'INFO'), false, 'a chunk running past the end'
  chunk([1 2 3 4], 4, 'INFO'), false, 'an id of other bytes'
  int16bytes([20 -30 40 -50 60]), false, 'samples'
  [list chunk('JUNK', 2^20 - 20, zeros(1, 2^20 - 20))], true, 'chunks of 1 MiB'
  [list chunk('JUNK', 2^20 - 19, zeros(1, 2^20 - 19))], false, 'chunks of 1 MiB and a byte'
};
for k = 1:rows(afterEmpty)
  [tail, isEmpty, why] = afterEmpty{k, :};
  writeRiff(file, {{'fmt ', fmtBytes(1, 1, 8000, 16)}, {'data', [], 0}}, 'RIFF', 'WAVE', 36 + numel(tail));
  fid = fopen(file, 'a'); fwrite(fid, tail, 'uint8'); fclose(fid);
  if isEmpty
    expectError(@() soundFileLoadGate(file), ['Cannot read ' file '! Its "data" chunk is empty.']);
    assert(isempty(audioread(file)), '%s: audioread', why);
  else
    samples = double(typecast(uint8(tail(1:end - mod(end, 2))), 'int16'))' / 32768;
    assert(isequal(soundFileLoadGate(file), samples), why);
  end
end

% The highest sample rate an int holds is returned as it is.
writeRiff(file, {{'fmt ', fmtBytes(1, 1, 2^31 - 1, 8)}, {'data', 1:4}});
[~, fs] = soundFileLoadGate(file);
assert(fs == 2^31 - 1);

% Files that cannot be read: the file (a path, or the arguments of
% writeRiff after the file name), the reason after "Cannot read <path>! ".
fmt8 = {'fmt ', fmtBytes(1, 1, 8000, 8)};
noWave = 'It is not a WAV file (no RIFF chunk of form WAVE).';
noData = 'It has no "data" chunk after its "fmt " chunk.';
empty = fullfile(folder, 'empty.wav');
fclose(fopen(empty, 'w'));
aiff = soxWave(folder, 'aiff', '-t aiff -b 16 -e signed-integer', 1);
fifo = fullfile(folder, 'fifo.wav');                  % opening it to read would wait for a writer
[status, out] = system(sprintf('mkfifo "%s"', fifo));
assert(status == 0, out);
unreadable = {
  fullfile(folder, 'none.wav'), 'No such file.'
  folder, 'It is a folder.'
  fifo, 'It is not a regular file.'
  [folder repmat('/x', 1, 3000)], 'It cannot be examined: '
  empty, noWave
  aiff, noWave
  {{fmt8, {'data', 1:4}}, 'RIFX'}, noWave
  {{fmt8, {'data', 1:4}}, 'RIFF', 'AVI '}, noWave
  {{{'data', 1:4}}}, 'It has no "fmt " chunk.'
  {{{'data', 1:4}, fmt8}}, noData
  {{fmt8}}, noData
  {{fmt8, {'data', []}}}, 'Its "data" chunk is empty.'
  {{fmt8, {'data', [], 2^32 - 1}}}, 'Its "data" chunk is empty.'
  {{{'fmt ', fmtBytes(1, 2, 8000, 16)}, {'data', 1:2, 40}}}, ...
      'The file ends inside the first sample frame of its "data" chunk.'
  {{{'fmt ', fmtBytes(1, 2, 8000, 16)}, {'data', 1:2}}}, ...
      'Its "data" chunk holds 2 bytes, fewer than the 4 of a sample frame.'
  {{{'fmt ', fmtBytes(1, 2, 8000, 16)}, {'data', 1:6, 2}}}, ...
      'Its "data" chunk holds 2 bytes, fewer than the 4 of a sample frame.'
  {{{'fmt ', fmtBytes(1, 1, 8000, 16)(1:14)}, {'data', 1:4}}}, ...
      'Its "fmt " chunk holds 14 bytes, fewer than the 16 of a format record.'
  {{{'fmt ', [], 0}, {'data', 1:4}}}, ...
      'Its "fmt " chunk holds 0 bytes, fewer than the 16 of a format record.'
  {{{'fmt ', fmtBytes(1, 1, 8000, 8), 2^31}, {'data', 1:4}}}, ...
      'Its "fmt " chunk runs past the end of the file.'
  {{{'fmt ', fmtBytes(1, 1, 0, 8)}, {'data', 1:4}}}, ...
      'Its sample rate, 0 Hz, is not between 1 and 2147483647.'
  {{{'fmt ', fmtBytes(1, 1, 2^32 - 1, 8)}, {'data', 1:4}}}, ...
      'Its sample rate, 4294967295 Hz, is not between 1 and 2147483647.'
  {{{'fmt ', fmtBytes(1, 1, 2^31, 8)}, {'data', 1:4}}}, ...
      'Its sample rate, 2147483648 Hz, is not between 1 and 2147483647.'
  {{{'fmt ', fmtBytes(1, 0, 8000, 16)}, {'data', 1:4}}}, 'It has no channels.'
};
for k = 1:rows(unreadable)
  path = unreadable{k, 1};
  if iscell(path)
    writeRiff(file, path{:});
    path = file;
  end
  expectError(@() soundFileLoadGate(path), ['Cannot read ' path '! ' unreadable{k, 2}]);
end

% Data beyond the audio modules' output bound (2^27 samples), in sparse
% files: refused from the header, before anything is allocated or read.
% 8-bit mono with a pipe's size, or 16-bit with a declared 2 GiB.
big = fullfile(folder, 'big.wav');
bound = {
  fmtBytes(1, 1, 8000, 8), 2^32 - 1, 2^27 + 1
  fmtBytes(1, 1, 8000, 16), 2^31, 2^30
};
for k = 1:rows(bound)
  [fmt, declared, samples] = bound{k, :};
  writeRiff(big, {{'fmt ', fmt}, {'data', [], declared}});
  [status, out] = system(sprintf('truncate -s %d "%s"', 44 + min(declared, samples * double(fmt(15)) / 8), big));
  assert(status == 0, out);
  expectError(@() soundFileLoadGate(big), sprintf(['Cannot read %s! It holds %d samples, more than the ' ...
                                                   '134217728 one call returns.'], big, samples));
end
delete(big);

% Formats and widths that are not read: fmt chunk, the message's description.
unsupported = {
  fmtBytes(1, 1, 8000, 4), 'PCM (format tag 1), 4 bits per sample'
  fmtBytes(1, 1, 8000, 0), 'PCM (format tag 1), 0 bits per sample'
  fmtBytes(1, 2, 8000, 12), 'PCM (format tag 1), 12 bits per sample'
  fmtBytes(7, 1, 8000, 16), 'mu-law (format tag 7), 16 bits per sample'
  fmtBytes(2, 1, 8000, 4), 'unknown format (format tag 2), 4 bits per sample'
  [fmtBytes(65534, 1, 8000, 16) 0 0], 'extensible (format tag 65534) with an unknown sub-format, 16 bits per sample'
};
for k = 1:rows(unsupported)
  writeRiff(file, {{'fmt ', unsupported{k, 1}}, {'data', 1:8}});
  expectError(@() soundFileLoadGate(file), ['Unsupported WAV format: ' unsupported{k, 2} '.']);
end

% Input checks.
usage = sprintf('Format error!\nUsage 1: [y, fs, nbits] = soundFileLoadGate(waveFile)');
expectError(@() soundFileLoadGate(), usage);
expectError(@() soundFileLoadGate(file, file), usage);
expectError(@() soundFileLoadGate(3), 'Input must be a string.');
expectError(@() soundFileLoadGate({file}), 'Input must be a string.');
expectError(@() soundFileLoadGate([file char(0) 'x']), 'Could not convert input to string.');

% Corrupted files: any byte changed or the file cut anywhere gives samples
% in [-1, 1) or an error, never a crash.
rand('seed', 24);
writeRiff(file, {{'JUNK', 1:3}, {'fmt ', fmtBytes(1, 2, 8000, 16)}, {'data', int16bytes(round(rand(1, 40) * 6e4 - 3e4))}});
fid = fopen(file, 'r'); good = fread(fid, Inf, 'uint8=>uint8')'; fclose(fid);
bad = fullfile(folder, 'bad.wav');
for trial = 1:400
  bytes = good;
  if mod(trial, 4) == 0
    bytes = bytes(1:randi(numel(bytes)));
  else
    at = randi(numel(bytes), 1, randi(3));
    bytes(at) = randi([0 255], size(at));
  end
  fid = fopen(bad, 'w'); fwrite(fid, bytes, 'uint8'); fclose(fid);
  try
    y = soundFileLoadGate(bad);
    assert(all(y >= -1 & y < 1));
  catch err
    assert(!isempty(regexp(err.message, 'Cannot read|Unsupported WAV format', 'once')), err.message);
  end
end
