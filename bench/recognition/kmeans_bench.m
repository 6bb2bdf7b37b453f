% Times centroidGroupingGate on 100,000 vectors of 39 dimensions with 64
% centres beside the statistics package's kmeans on the same data and start:
% the whole run and the time per pass.
warning("off", "all");  % the package warns that it shadows core functions
pkg load statistics
randn('seed', 7); rand('seed', 7);
dim = 39; n = 100000; k = 64;
blobs = 4 * randn(dim, k);
data = blobs(:, randi(k, 1, n)) + randn(dim, n);
start = data(:, 1:k);

% The passes alone: with one output the module makes no membership matrix
% (64 x 100,000 doubles); the full call also times making the outputs.
tic;
center = centroidGroupingGate(data, start);
ours = toc;
tic;
[center, hit, distortion] = centroidGroupingGate(data, start);
oursFull = toc;
passes = numel(distortion);

X = data';
tic;
report = evalc("[idx, C, sumd] = kmeans(X, k, 'Start', start', 'MaxIter', 100, 'Display', 'final');");
theirs = toc;
iters = str2double(regexp(report, '(\d+) iterations', 'tokens', 'once'));

[~, member] = max(hit, [], 1);
printf('k-means, %d vectors of %d dimensions, %d centres, same start\n', n, dim, k);
printf('  centroidGroupingGate: %8.3f s, %3d passes, %8.4f s per pass, last distortion %.6g, %d centres without members\n', ...
       ours, passes, ours / passes, distortion(end), nnz(sum(hit, 2) == 0));
printf('    with all outputs:   %8.3f s\n', oursFull);
printf('  statistics kmeans:    %8.3f s, %3d passes, %8.4f s per pass, final distortion %.6g\n', ...
       theirs, iters, theirs / iters, sum(sumd));
printf('  time per pass: %.1fx faster than kmeans\n', (theirs / iters) / (ours / passes));
printf('  same membership for %.2f%% of the vectors\n', 100 * mean(member(:) == idx(:)));
