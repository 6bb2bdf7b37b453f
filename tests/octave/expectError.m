function expectError(fn, pattern, how)
  % expectError(@() call, pattern): the call must raise an Octave error whose
  % message contains pattern (any error when pattern is omitted).
  % expectError(@() call, message, 'exact'): the message must equal it.
  try
    fn();
  catch err
    exact = nargin > 2 && strcmp(how, 'exact');
    if nargin > 1 && ((exact && !strcmp(err.message, pattern)) || ...
                      (!exact && isempty(strfind(err.message, pattern))))
      error('expectError: wrong message "%s", wanted "%s"', err.message, pattern);
    end
    return;
  end
  error('expectError: no error raised by %s', func2str(fn));
end
