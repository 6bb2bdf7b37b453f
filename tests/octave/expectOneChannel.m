function fromRow = expectOneChannel(fn, row, rest, what)
  % expectOneChannel(@module, row, rest, what): the module takes its
  % recording (the row) as one channel: a row and a column give the same,
  % non-empty result, and a stereo array (two columns or two rows) is
  % refused with the one-channel hint for the input called `what`. Returns
  % the result for the row.
  hint = 'must be a vector (one channel): pass one channel of a stereo recording, for example x(:, 1) or mean(x, 2).';
  name = func2str(fn);
  fromRow = fn(row, rest{:});
  assert(!isempty(fromRow), '%s: no result for the row', name);
  assert(isequal(fn(row', rest{:}), fromRow), '%s: a column differs from the row', name);
  other = round(row * 0.5);
  for stereo = {[row' other'], [row; other]}
    expectError(@() fn(stereo{1}, rest{:}), [what ' ' hint]);
  end
end
