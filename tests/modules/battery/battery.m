function battery(name)
  % battery(name): calls module name with a battery of bad inputs. Every
  % call must end with a result or an Octave error; a crash, abort or hang
  % of this process is what the caller detects.
  rand('seed', 7); randn('seed', 7);
  wave = round(randn(1, 1200) * 3000);
  % k-means with the wave as data and as 1200 starting centres takes seconds
  % a call; a shorter wave keeps every call form.
  if strcmp(name, 'centroidGroupingGate'), wave = wave(1:200); end
  % The fields of the effect modules, and a WAV file in the current folder.
  effectPrm = struct('delay', [3 2], 'gain', [0.5 0.25], 'bl', 1, 'fb', 0.5, 'ff', 0.2, 'a', 0.3, 'g', 0.4);
  waveFile = 'battery.wav';
  audiowrite(waveFile, wave' / 2^15, 8000);
  bad = { [], zeros(0, 3), zeros(3, 0), '', 'abc', {1, 2}, {}, struct(), ...
          struct('a', {}), struct('a', {1, 2}), single([1 2 3]), int16([1 2 3]), ...
          true, [true false], sparse([1 0 2]), sparse(3, 3), 1 + 2i, [1 2] * 1i, ...
          NaN, [NaN NaN NaN], Inf, -Inf, 0, -1, -1e9, 1e10, 1e300, -1e300, ...
          ones(2, 3), ones(1, 2, 2), 1:10, (1:10)', @sin, ...
          wave, wave * 1e6, uint8([1 2 3]) };
  bases = { @(n) repmat({wave}, 1, n), ...
            @(n) [{wave, 8000, 16}, repmat({3}, 1, max(0, n - 3))], ...
            @(n) repmat({3}, 1, n), ...
            @(n) [{rand(3, 20), rand(3, 30)}, repmat({1}, 1, max(0, n - 2))], ...
            @(n) [{magic(6) + 60, [2 3 4 5 6 6], 60:0.5:70}, repmat({1}, 1, max(0, n - 3))], ...
            @(n) [{rand(24, 20, 3), [9 8 2 0 0.2]}, repmat({1}, 1, max(0, n - 2))], ...
            @(n) [{'rows.txt', (1:3)', sparse([1 0 2 0; 0 0 3 0; 4 5 0 6])}, ...
                  repmat({1}, 1, max(0, n - 3))], ...
            @(n) formOf(n, {{waveFile}, {wave, effectPrm}}) };
  % A sparse data file to read, in the caller's scratch folder.
  fid = fopen('rows.txt', 'w');
  fprintf(fid, '1 1:0.5 3:2\n2\n-1 0:1 4:1e3\n');
  fclose(fid);
  form = callForm(name, wave);
  if ~isempty(form)
    bases{end + 1} = @(n) [form(1:min(n, numel(form))), repmat({3}, 1, max(0, n - numel(form)))];
  end
  fn = str2func(name);
  calls = 0; failures = 0;
  % No inputs, with 0, 1 and 5 outputs.
  [calls, failures] = attempt(fn, {}, 0, calls, failures);
  [calls, failures] = attempt(fn, {}, 5, calls, failures);
  for n = 1:6
    % Every input the same bad value.
    for k = 1:numel(bad)
      [calls, failures] = attempt(fn, repmat(bad(k), 1, n), 1, calls, failures);
    end
    % Plausible inputs with one replaced by a bad value.
    for b = 1:numel(bases)
      base = bases{b}(n);
      if isempty(base), continue; end
      for nout = [0 1 2 6]
        [calls, failures] = attempt(fn, base, nout, calls, failures);
      end
      for pos = 1:n
        for k = 1:numel(bad)
          args = base;
          args{pos} = bad{k};
          [calls, failures] = attempt(fn, args, mod(k, 4), calls, failures);
        end
      end
    end
  end
  printf('\n%s: %d calls, %d ended in an error\n', name, calls, failures);
end

function form = callForm(name, wave)
  % A plausible full call of a module that the general bases do not reach
  % past its first checks; {} for the others.
  switch name
    case 'magnitudeSonogramGate'
      form = {wave, 256, 128, 512, 1};
    case {'frameSpectrumGate', 'frameMagnitudeGate'}
      form = {reshape(wave(1:1024), 256, 4), 1};
    case 'melodyToneGate'
      form = {[60 62 0 64], [0.05 0.05 0.02 0.05], 8000};
    case 'contourToneGate'
      form = {[0 60 62 NaN 64 0], 1000, 8000};
    case 'reflectionGate'
      form = {wave, 8000, 0.01, 0.5};
    case 'cepstrumFeatureGate'
      form = {wave, 8000, struct('frameSize', 256, 'overlap', 128, 'tbfNum', 20, 'cepsNum', 12, ...
                                 'useEnergy', 1, 'useDelta', 1)};
    otherwise
      form = {};
  end
end

function [calls, failures] = attempt(fn, args, nout, calls, failures)
  calls = calls + 1;
  snapshot = deepCopy(args);
  try
    out = cell(1, nout);
    if nout == 0
      fn(args{:});
    else
      [out{:}] = fn(args{:});
    end
  catch
    failures = failures + 1;
  end
  if ~isequaln(snapshot, args)
    error('battery: inputs changed by %s', func2str(fn));
  end
end

function base = formOf(n, forms)
  % The call form of n inputs among forms, or {} when there is none.
  base = {};
  if n <= numel(forms), base = forms{n}; end
end

function out = deepCopy(args)
  % A copy that no longer shares data with args, so a module writing into
  % its input shows up as a difference.
  out = args;
  for i = 1:numel(out)
    x = out{i};
    if (isnumeric(x) || islogical(x) || ischar(x)) && ~isempty(x) && ~issparse(x)
      x(1) = x(1);
      out{i} = x;
    end
  end
end
