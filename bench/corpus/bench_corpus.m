% bench_corpus.m (sourced with corpus_folder set): the features of every WAV
% file of the folder (corpusFeatures: median pitch and mean MFCC), with
% cellfun and with the parallel package's parcellfun on nproc processes;
% prints both times, the speed-up and whether the results are the same.
pkg load parallel
files = glob(fullfile(corpus_folder, '*.wav'));
cores = nproc();
tic;
serial = cellfun(@corpusFeatures, files', 'UniformOutput', false);
tSerial = toc;
tic;
parallel = parcellfun(cores, @corpusFeatures, files', 'UniformOutput', false, 'VerboseLevel', 0);
tParallel = toc;
if isequaln(serial, parallel), same = 'same'; else, same = 'different'; end
printf('  analysis of %d files, cellfun: %.2f s; parcellfun on %d processes: %.2f s; speed-up %.2f (%s results)\n', ...
       numel(files), tSerial, cores, tParallel, tSerial / tParallel, same);
