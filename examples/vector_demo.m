% A short tour of the vector utility modules on a noisy signal.
% Run from the repository folder with the built modules on the path, e.g.
%   octave-cli --no-history --eval "addpath(fullfile(pwd, 'build', 'mex')); run('examples/vector_demo.m')"
rand('seed', 1); randn('seed', 1);
t = (0:199) / 50;
signal = sin(2 * pi * 0.5 * t) + 0.3 * randn(size(t));
signal(40) = 6;                                  % a spike
printf('median of %d samples: %.4f\n', numel(signal), middleValueGate(signal));
smooth = middleSmoothGate(signal, 5);
printf('spike at sample 40: %.2f before, %.2f after a 5-point median filter\n', signal(40), smooth(40));
valleys = valleyIndexGate(middleSmoothGate(signal, 15));
printf('valleys of the smoothed signal at samples: %s\n', mat2str(valleys));
spans = runSpansGate(double(smooth > 0.5));
printf('%d runs above 0.5:', numel(spans));
printf(' %d-%d', [[spans.begin]; [spans.end]]);
printf('\n');
printf('slots of [-1 0 0.5 2] among boundaries [-0.5 0 0.5 1]: %s\n', ...
       mat2str(sortedSlotLookup([-1 0 0.5 2], [-0.5 0 0.5 1])));
words = sort({'pitch', 'frame', 'volume', 'frame', 'median'});
printf('"frame" is at %s of %s\n', mat2str(textListLookupGate(words, 'frame', 1)), strjoin(words, ' '));
[picks, coverage] = coveringPickGate([1 2 0; 2 3 4; 4 5 0], 3);
printf('set cover picks rows %s, coverage %s\n', mat2str(picks'), mat2str(coverage', 3));
