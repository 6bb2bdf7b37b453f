% soundFileLoadGate on WAV files written byte by byte: sample scaling,
% mu-law expansion, files that cannot be read, formats and widths that are
% not read, input checks, and corrupted files.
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

% Files that cannot be read: chunks (cell of writeRiff chunks), why.
fmt8 = {'fmt ', fmtBytes(1, 1, 8000, 8)};
unreadable = {
  {{'data', 1:4}, fmt8}, 'data before fmt'
  {fmt8}, 'no data chunk'
  {{'data', 1:4}}, 'no fmt chunk'
  {fmt8, {'data', []}}, 'empty data chunk'
  {fmt8, {'data', 1:4, 2^32 - 16}}, 'data chunk far longer than the file'
  {fmt8, {'data', 1:400, 800}}, 'file cut inside the data'
  {{'fmt ', fmtBytes(1, 1, 8000, 8), 2^31}, {'data', 1:4}}, 'fmt chunk longer than the file'
};
for k = 1:rows(unreadable)
  writeRiff(file, unreadable{k, 1});
  try
    soundFileLoadGate(file);
    error('no error for: %s', unreadable{k, 2});
  catch err
    assert(!isempty(strfind(err.message, ['Cannot read ' file '!'])), '%s: got "%s"', unreadable{k, 2}, err.message);
  end
end
writeRiff(file, {fmt8, {'data', 1:4}}, 'RIFX');
expectError(@() soundFileLoadGate(file), 'Cannot read ');
writeRiff(file, {fmt8, {'data', 1:4}}, 'RIFF', 'AVI ');
expectError(@() soundFileLoadGate(file), 'Cannot read ');
fclose(fopen(file, 'w'));                                      % empty file
expectError(@() soundFileLoadGate(file), 'Cannot read ');
expectError(@() soundFileLoadGate(fullfile(folder, 'none.wav')), ['Cannot read ' fullfile(folder, 'none.wav') '!']);
expectError(@() soundFileLoadGate(folder), ['Cannot read ' folder '!']);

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
