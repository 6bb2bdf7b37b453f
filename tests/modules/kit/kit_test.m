% What the kit's wrapper makes of each way a module body can end. The host
% puts the module's name before every message, and no message repeats it.
cases = {1, 'kitProbe: library message'; ...
         2, 'kitProbe: out of memory.'; ...
         3, 'kitProbe: requested size is too large.'; ...
         4, 'kitProbe: host error text'; ...
         5, 'kitProbe: Usage: y = kitProbe(k)'};
for i = 1:rows(cases)
  expectError(@() kitProbe(cases{i, 1}), cases{i, 2}, 'exact');
end
% Octave is still alive and the module still answers.
[a, b, c] = kitProbe(0);
assert([a b c], [1 2 3]);
assert(kitProbe(0), 1);                 % one slot when no output is asked for
expectError(@() kitProbe(int16(1)), 'k must be a real, full double array.');
expectError(@() kitProbe(9), 'k must be a number from 0 to 6.');

% A host-made output is filled in place, is the caller's own (a change to
% one result leaves the next alone), and comes from the built-in zeros even
% when a zeros of the user's shadows it.
long = reshape(1:16384, 2, 8192);
a = kitProbe(6);
assert(a, long);
a(1) = 9;
assert(kitProbe(6), long);
confirm_recursive_rmdir(false);
folder = tempname();
mkdir(folder);
cleanup = onCleanup(@() rmdir(folder, 's'));
fid = fopen(fullfile(folder, 'zeros.m'), 'w');
fprintf(fid, 'function z = zeros(varargin)\n  z = ones(7);\nend\n');
fclose(fid);
addpath(folder);
shadowed = kitProbe(6);
rmpath(folder);
assert(shadowed, long);
