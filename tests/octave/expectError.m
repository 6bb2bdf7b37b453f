function expectError(fn, pattern)
  % expectError(@() call, pattern): the call must raise an Octave error whose
  % message contains pattern (any error when pattern is omitted).
  try
    fn();
  catch err
    if nargin > 1 && isempty(strfind(err.message, pattern))
      error('expectError: wrong message "%s", wanted "%s"', err.message, pattern);
    end
    return;
  end
  error('expectError: no error raised by %s', func2str(fn));
end
