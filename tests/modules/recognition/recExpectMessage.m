function recExpectMessage(fn, expected)
  % The call must raise an error whose message is exactly expected.
  try
    fn();
  catch err
    if !strcmp(err.message, expected)
      error('recExpectMessage: got "%s", wanted "%s"', err.message, expected);
    end
    return;
  end
  error('recExpectMessage: no error raised by %s', func2str(fn));
end
