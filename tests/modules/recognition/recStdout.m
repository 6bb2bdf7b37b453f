function out = recStdout(code)
  % Runs code in a separate octave-cli with the modules on the path and
  % returns what it wrote to its standard output (modules that print with
  % the C++ stream write there, past Octave's own output capture).
  script = fullfile(pwd, sprintf('recStdout_%d.m', floor(rand() * 1e9)));
  fid = fopen(script, 'w');
  fprintf(fid, 'addpath(''%s'');\n%s\n', fileparts(which('bellDensityGate')), code);
  fclose(fid);
  octave = fullfile(OCTAVE_HOME, 'bin', 'octave-cli');
  [status, out] = system(sprintf('"%s" --norc --no-history --quiet "%s"', octave, script));
  delete(script);
  assert(status, 0, out);
end
