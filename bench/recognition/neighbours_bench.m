% Times allPairsGapGate on 2000 x 2000 vectors of 39 dimensions beside
% Octave's vectorised formula and the statistics package's pdist2, and
% closestSamplesGate with 1000 queries over 100,000 columns beside
% knnsearch (or, where the package has none, pdist2 followed by a sort on
% the first 100 queries) and the vectorised formula followed by a sort.
% Every time is the best of three runs.
warning("off", "all");  % the package warns that it shadows core functions
pkg load statistics

function [t, varargout] = bestOf(f)
  t = Inf;
  for r = 1:3
    tic; [varargout{1:max(1, nargout - 1)}] = f(); t = min(t, toc);
  end
end

function [idx, dist] = formulaNearest(D, Q, k)
  % Squared distances by the expanded formula in blocks of 100 queries,
  % sorted.
  idx = zeros(k, columns(Q)); dist = zeros(k, columns(Q));
  normD = sum(D .^ 2, 1)';
  for q = 1:100:columns(Q)
    cols = q:min(columns(Q), q + 99);
    [s, order] = sort(normD + sum(Q(:, cols) .^ 2, 1) - 2 * D' * Q(:, cols));
    idx(:, cols) = order(1:k, :); dist(:, cols) = sqrt(max(0, s(1:k, :)));
  end
end

function [idx, dist] = sortedPdist2(D, Q, k)
  [s, order] = sort(pdist2(D', Q'));
  idx = order(1:k, :); dist = s(1:k, :);
end

randn('seed', 7);
relDiff = @(a, b) max(abs(a(:) - b(:))) / max(abs(b(:)));
dim = 39; n = 2000;
X = randn(dim, n); Y = randn(dim, n);
cells = n * n;
ns = @(t) 1e9 * t / cells;
% Load the modules and touch tables of this size before timing.
allPairsGapGate(X, Y); allPairsSquaredGapGate(X, Y); closestSamplesGate(X(:, 1:2), Y(:, 1:2));
printf('Pairwise distances, %d x %d vectors of %d dimensions\n', n, n, dim);
[tOurs, ours] = bestOf(@() allPairsGapGate(X, Y));
[tVec, formula] = bestOf(@() sqrt(max(0, sum(X .^ 2, 1)' + sum(Y .^ 2, 1) - 2 * X' * Y)));
[tRef, ref] = bestOf(@() pdist2(X', Y'));
printf('  allPairsGapGate (L2):    %7.3f s, %6.1f ns per cell\n', tOurs, ns(tOurs));
printf('  vectorised formula:      %7.3f s, %6.1f ns per cell, largest relative difference %.2g\n', ...
       tVec, ns(tVec), relDiff(ours, formula));
printf('  pdist2 euclidean:        %7.3f s, %6.1f ns per cell, largest relative difference %.2g\n', ...
       tRef, ns(tRef), relDiff(ours, ref));
[tOurs, ours] = bestOf(@() allPairsGapGate(X, Y, 1));
[tRef, ref] = bestOf(@() pdist2(X', Y', 'L1'));
printf('  allPairsGapGate (L1):    %7.3f s; pdist2 L1:          %7.3f s, largest relative difference %.2g\n', ...
       tOurs, tRef, relDiff(ours, ref));
[tOurs, ours] = bestOf(@() allPairsSquaredGapGate(X, Y));
[tRef, ref] = bestOf(@() pdist2(X', Y', 'sqeuclidean'));
printf('  allPairsSquaredGapGate:  %7.3f s; pdist2 sqeuclidean: %7.3f s, largest relative difference %.2g\n', ...
       tOurs, tRef, relDiff(ours, ref));
[tOurs, ours] = bestOf(@() allPairsGapGate(X));
[tRef, ref] = bestOf(@() pdist2(X', X'));
printf('  allPairsGapGate (L2, one matrix, each pair once): %7.3f s; pdist2: %7.3f s\n', tOurs, tRef);

queries = 1000; columnsNum = 100000; k = 5;
Q = randn(dim, queries); D = randn(dim, columnsNum);
ms = @(t, m) 1e3 * t / m;
printf('Nearest %d of %d columns for %d queries of %d dimensions\n', k, columnsNum, queries, dim);
[tOurs, idx, dist] = bestOf(@() closestSamplesGate(Q, D, 2, k));
printf('  closestSamplesGate:        %8.3f ms per query, %5.1f ns per candidate column\n', ...
       ms(tOurs, queries), 1e9 * tOurs / (queries * columnsNum));
if exist('knnsearch')
  [tRef, refIdx, refDist] = bestOf(@() knnsearch(D', Q', 'K', k));
  printf('  knnsearch:                 %8.3f ms per query; same neighbours for %.2f%% of the entries, largest relative difference %.2g\n', ...
         ms(tRef, queries), 100 * mean(vec(idx == refIdx')), relDiff(dist, refDist'));
else
  some = 100;
  [tRef, refIdx, refDist] = bestOf(@() sortedPdist2(D, Q(:, 1:some), k));
  printf('  pdist2 + sort:             %8.3f ms per query (first %d queries; this statistics package has no knnsearch)\n', ...
         ms(tRef, some), some);
  printf('                             same neighbours for %.2f%% of their entries, largest relative difference %.2g\n', ...
         100 * mean(vec(idx(:, 1:some) == refIdx)), relDiff(dist(:, 1:some), refDist));
end
[tRef, refIdx, refDist] = bestOf(@() formulaNearest(D, Q, k));
printf('  vectorised formula + sort: %8.3f ms per query; same neighbours for %.2f%% of the entries, largest relative difference %.2g\n', ...
       ms(tRef, queries), 100 * mean(vec(idx == refIdx)), relDiff(dist, refDist));
