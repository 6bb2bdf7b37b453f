% Runs every parity_*.m of this folder: each module beside the Octave call a
% user would make instead, on the same input, in one run. Meant to run on
% one core (the bench_parity target pins octave-cli to one).
here = fileparts(mfilename('fullpath'));
addpath(here);
pkg load signal
printf('%-36s %-34s %9s %9s %6s  %s\n', 'module (input)', 'peer', 'ours s', 'peer s', ...
       'ratio', 'outputs');
scripts = dir(fullfile(here, 'parity_*.m'));
for k = 1:numel(scripts)
  run(fullfile(here, scripts(k).name));
end
