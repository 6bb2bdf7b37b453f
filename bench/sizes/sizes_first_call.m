% The first call of a module beside its second: what loading the module adds
% to a call. Each call is one without arguments (the usage error, caught),
% so the call itself costs the same every time; every session is a fresh
% octave-cli (sizesFirstCalls). Three rows:
%  - the first module call of a session (middleValueGate), one session each,
%    sessions of this build and of the earlier one taking turns;
%  - an empty module's first call, the floor of loading any module;
%  - the first call of each module in one session (median over the modules).
1;  % a script: the functions below are its own

function rows = firstCalls(names, prefixes, paths)
  % {prefix, name, first, second} of each line of a fresh session's run.
  octave = fullfile(OCTAVE_HOME(), 'bin', 'octave-cli');
  list = @(c) ['{' strjoin(cellfun(@(s) ['''' s ''''], c, 'UniformOutput', false), ',') '}'];
  code = sprintf('%ssizesFirstCalls(%s, %s);', ...
                 sprintf('addpath(''%s''); ', paths{:}), list(names), list(prefixes));
  [status, out] = system(sprintf('"%s" --norc --no-history --no-window-system --quiet --eval "%s"', ...
                                 octave, code));
  if status ~= 0
    error('sizes_first_call: octave-cli failed: %s', out);
  end
  rows = textscan(out, '%s %s %f %f');
end

function printRow(label, first, second, beforeFirst)
  % medians in the columns; the best first calls after them
  b = NaN; best = '';
  if ~isempty(beforeFirst)
    b = median(beforeFirst);
    best = sprintf(', before %.2f ms', 1e3 * min(beforeFirst));
  end
  printf('%-44s %-30s %9.5f %9.5f %9.5f %6.2f  %s\n', label, 'its second call', median(first), ...
         median(second), b, median(second) / median(first), ...
         sprintf('loading adds %.2f ms; best first call %.2f ms%s', ...
                 1e3 * (median(first) - median(second)), 1e3 * min(first), best));
end

here = fileparts(mfilename('fullpath'));
oursDir = fileparts(which('middleValueGate'));
paths = {here, oursDir};
prefixes = {''};
beforeMex = which('before_middleValueGate');
if ~isempty(beforeMex)
  paths{end + 1} = fileparts(beforeMex);
  prefixes{end + 1} = 'before_';
end

sessions = 15;
first = []; second = []; beforeFirst = [];
for k = 1:sessions
  for p = 1:numel(prefixes)
    r = firstCalls({'middleValueGate'}, prefixes(p), paths);
    if p == 1
      first(end + 1) = r{3}; second(end + 1) = r{4};
    else
      beforeFirst(end + 1) = r{3};
    end
  end
end
printRow(sprintf('first module call of a session (%d)', sessions), first, second, beforeFirst);

% The floor: a module whose mexFunction does nothing, built here, called the
% same way (its first call is what loading any module costs).
emptyDir = tempname();
mkdir(emptyDir);
src = fullfile(emptyDir, 'voxkitEmptyGate.c');
fid = fopen(src, 'w');
fprintf(fid, '#include "mex.h"\nvoid mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {}\n');
fclose(fid);
[status, out] = system(sprintf('"%s" --mex -o "%s" "%s" 2>&1', ...
                               fullfile(OCTAVE_HOME(), 'bin', 'mkoctfile'), ...
                               fullfile(emptyDir, 'voxkitEmptyGate.mex'), src));
if status == 0
  emptyFirst = []; emptySecond = [];
  for k = 1:sessions
    r = firstCalls({'voxkitEmptyGate'}, {''}, [paths, {emptyDir}]);
    emptyFirst(end + 1) = r{3}; emptySecond(end + 1) = r{4};
  end
  printRow(sprintf('an empty module''s first call (%d)', sessions), emptyFirst, emptySecond, []);
else
  printf('an empty module: mkoctfile failed: %s\n', out);
end
confirm_recursive_rmdir(false, 'local');
rmdir(emptyDir, 's');

mods = dir(fullfile(oursDir, '*.mex'));
names = cellfun(@(n) n(1:end - 4), {mods.name}, 'UniformOutput', false);
r = firstCalls(names, prefixes, paths);
ours = strcmp(r{1}, 'ours');
printRow(sprintf('first call of each module (median of %d)', numel(names)), r{3}(ours), r{4}(ours), ...
         r{3}(~ours));
