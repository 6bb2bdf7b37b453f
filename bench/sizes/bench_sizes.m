% Runs every sizes_*.m of this folder: modules beside the Octave call a user
% would make instead, across input sizes, the peak memory of a call beyond
% its inputs, and the first call of a module (loading it) beside its second. Meant to run on one core (the bench_sizes target pins
% octave-cli to one).
%
% With the environment variable VOXKIT_BENCH_BEFORE naming the mex folder of
% an earlier build, its modules are copied under the prefix before_ into a
% scratch folder, so that sizesBefore(name) gives the earlier module and the
% scripts time both builds in the same run.
here = fileparts(mfilename('fullpath'));
addpath(here);
addpath(fullfile(here, '..', 'parity'));   % paritySame
addpath(fullfile(here, '..', 'support'));  % procStatus
beforeDir = getenv('VOXKIT_BENCH_BEFORE');
scratch = '';
if ~isempty(beforeDir)
  scratch = tempname();
  mkdir(scratch);
  confirm_recursive_rmdir(false);
  cleanup = onCleanup(@() rmdir(scratch, 's'));
  mods = dir(fullfile(beforeDir, '*.mex'));
  for k = 1:numel(mods)
    copyfile(fullfile(beforeDir, mods(k).name), fullfile(scratch, ['before_' mods(k).name]));
  end
  addpath(scratch);
  printf('earlier build: %s\n', beforeDir);
end
printf('%-44s %-30s %9s %9s %9s %6s  %s\n', 'module (input)', 'peer', 'ours s', 'peer s', ...
       'before s', 'ratio', 'outputs');
scripts = dir(fullfile(here, 'sizes_*.m'));
for k = 1:numel(scripts)
  run(fullfile(here, scripts(k).name));
end
