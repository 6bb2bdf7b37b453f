function package_test(moduleList, pngDir)
  % package_test(moduleList, pngDir): the voxkit package installed with
  % pkg install -local, as a user meets it: pkg load puts every module of
  % the comma-separated list on the path from the package's folder; pkg
  % test passes; the help files pass help_test there (help, lookfor, each
  % example run from the current folder, self-tests); every demo draws
  % headless and prints to a PNG in pngDir; pkg describe lists every module
  % by topic; pkg unload takes them off the path. Every fault is listed
  % before the test fails.
  names = strsplit(moduleList, ',');
  faults = {};
  pkg load voxkit
  archDir = fileparts(which(names{1}));
  for k = 1:numel(names)
    if ~strcmp(which(names{k}), fullfile(archDir, [names{k} '.mex']))
      faults{end + 1} = sprintf('pkg load: %s is "%s", not a module of %s', names{k}, which(names{k}), archDir);
    end
  end
  if ~exist(fullfile(archDir, 'speech.wav'), 'file')
    faults{end + 1} = sprintf('speech.wav is not beside the modules in %s', archDir);
  end

  faults = [faults, pkgTest()];
  try
    help_test(moduleList, archDir);
  catch err
    faults{end + 1} = sprintf('help_test of the installed modules: %s', err.message);
  end
  faults = [faults, demos(names, pngDir)];
  faults = [faults, describe(names)];

  pkg unload voxkit
  onPath = names(cellfun(@(n) ~isempty(which(n)), names));
  if ~isempty(onPath)
    faults{end + 1} = sprintf('pkg unload leaves %s on the path', strjoin(onPath, ', '));
  end

  if ~isempty(faults)
    printf('%s\n', faults{:});
    error('package_test: %d faults', numel(faults));
  end
  printf('package checked: pkg load, pkg test, help, examples, demos, describe, unload\n');
end

function faults = pkgTest()
  % pkg test voxkit runs the self-tests of every help file; none may fail.
  % It writes its log, fntests.log, into the current folder: here one of
  % its own.
  faults = {};
  here = pwd();
  logDir = tempname();
  mkdir(logDir);
  cd(logDir);
  unwind_protect
    out = evalc('pkg test voxkit');
  unwind_protect_cleanup
    cd(here);
    confirm_recursive_rmdir(false, 'local');
    rmdir(logDir, 's');
  end_unwind_protect
  printf('%s', out);
  counts = regexp(out, '\n\s*(PASS|FAIL)\s+(\d+)', 'tokens');
  counts = cell2struct(cellfun(@(c) str2double(c{2}), counts, 'UniformOutput', false), ...
                       cellfun(@(c) c{1}, counts, 'UniformOutput', false), 2);
  if ~isfield(counts, 'PASS') || ~isfield(counts, 'FAIL')
    faults{end + 1} = 'pkg test voxkit: no summary of passed and failed tests';
  elseif counts.FAIL > 0
    faults{end + 1} = sprintf('pkg test voxkit: %d tests fail (see above)', counts.FAIL);
  elseif counts.PASS == 0
    faults{end + 1} = 'pkg test voxkit: no test ran';
  end
end

function faults = demos(names, pngDir)
  % demo('NAME', k) for every demo k of every module, in an invisible figure
  % of the gnuplot toolkit, printed with pngcairo (no Ghostscript needed):
  % it must not fail or warn, and its PNG must hold more than one colour.
  faults = {};
  warning('off', 'Octave:gnuplot-graphics');
  warning('off', 'print:nogs');
  graphics_toolkit('gnuplot');
  set(0, 'defaultfigurevisible', 'off');
  drawn = 0;
  for k = 1:numel(names)
    name = names{k};
    [~, idx] = test(name, 'grabdemo');
    for d = 1:numel(idx) - 1
      close all;
      figure();
      out = evalc(sprintf('demo(''%s'', %d)', name, d));
      png = fullfile(pngDir, sprintf('%s-%d.png', name, d));
      if ~isempty(regexp(out, sprintf('%s example %d: failed', name, d), 'once'))
        faults{end + 1} = sprintf('demo %s %d fails:\n%s', name, d, out);
        continue;
      end
      if ~isempty(regexp(out, '(^|\n)warning: ', 'once'))
        faults{end + 1} = sprintf('demo %s %d prints a warning:\n%s', name, d, out);
      end
      try
        print(gcf(), '-dpngcairo', '-r80', png);
        image = imread(png);
        if numel(unique(image(:))) < 2
          faults{end + 1} = sprintf('demo %s %d: %s is blank', name, d, png);
        end
      catch err
        faults{end + 1} = sprintf('demo %s %d: no PNG: %s', name, d, err.message);
      end
      drawn += 1;
    end
  end
  close all;
  printf('%d demos drawn to %s\n', drawn, pngDir);
end

function faults = describe(names)
  % pkg describe voxkit names every module once, under a topic of the INDEX.
  faults = {};
  [desc, status] = pkg('describe', 'voxkit');
  if ~strcmp(status{1}, 'Loaded')
    faults{end + 1} = sprintf('pkg describe voxkit: status "%s", not "Loaded"', status{1});
  end
  provided = {};
  for c = desc{1}.provides
    provided = [provided, c{1}.functions];
  end
  for k = 1:numel(names)
    if sum(strcmp(provided, names{k})) ~= 1
      faults{end + 1} = sprintf('pkg describe voxkit: %s is not listed once', names{k});
    end
  end
  extra = setdiff(provided, names);
  if ~isempty(extra)
    faults{end + 1} = sprintf('pkg describe voxkit: lists %s, which is no module', strjoin(extra, ', '));
  end
  printf('%s', evalc('pkg describe voxkit'));
end
