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
expectError(@() kitProbe(9), 'k must be a number from 0 to 5.');
