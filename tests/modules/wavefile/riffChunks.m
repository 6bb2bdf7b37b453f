function chunks = riffChunks(file)
  % chunks = riffChunks(file): the chunks of the RIFF WAVE form of a file in
  % order, a structure array with the fields id (4 characters) and data
  % (uint8 row, pad byte dropped).
  fid = fopen(file, 'r');
  bytes = fread(fid, Inf, 'uint8=>uint8')';
  fclose(fid);
  assert(strcmp(char(bytes(1:4)), 'RIFF') && strcmp(char(bytes(9:12)), 'WAVE'));
  chunks = struct('id', {}, 'data', {});
  pos = 13;
  while pos + 7 <= numel(bytes)
    len = double(typecast(bytes(pos + 4:pos + 7), 'uint32'));
    chunks(end + 1) = struct('id', char(bytes(pos:pos + 3)), 'data', bytes(pos + 8:pos + 7 + len));
    pos = pos + 8 + len + mod(len, 2);
  end
end
