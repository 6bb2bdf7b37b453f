function writeRiff(file, chunks, riffId, form, riffSize)
  % writeRiff(file, chunks[, riffId, form, riffSize]): a RIFF file (form
  % WAVE) of the chunks in order, each a cell {id, data} or {id, data,
  % declaredSize}, odd sizes padded with a zero byte; riffSize, when given,
  % is the size written in the RIFF header instead of the true one.
  if nargin < 3, riffId = 'RIFF'; end
  if nargin < 4, form = 'WAVE'; end
  le32 = @(v) typecast(uint32(v), 'uint8');
  body = uint8([]);
  for k = 1:numel(chunks)
    c = chunks{k};
    data = uint8(c{2}(:)');
    declared = numel(data);
    if numel(c) > 2, declared = c{3}; end
    body = [body, uint8(c{1}), le32(declared), data, zeros(1, mod(numel(data), 2), 'uint8')];
  end
  if nargin < 5, riffSize = 4 + numel(body); end
  fid = fopen(file, 'w');
  fwrite(fid, [uint8(riffId), le32(riffSize), uint8(form), body], 'uint8');
  fclose(fid);
end
