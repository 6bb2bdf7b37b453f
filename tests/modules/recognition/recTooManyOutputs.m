function recTooManyOutputs(fn, args, nout, usage)
  % fn(args{:}) asked for nout outputs must raise exactly the usage text.
  out = cell(1, nout);
  try
    [out{:}] = fn(args{:});
  catch err
    assert(err.message, usage);
    return;
  end
  error('%s accepted %d outputs', func2str(fn), nout);
end
