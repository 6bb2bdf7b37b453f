% Selection across sizes: closestSamplesGate beside the sorted distance
% matrix, normBallGate beside the sort-based projection, middleValueGate
% beside median; each with the earlier build when one is named, and the peak
% memory of a call beyond its inputs, in units of its outputs' size.
selectHere = fileparts(mfilename('fullpath'));
addpath(fullfile(selectHere, '..', '..', 'tests', 'modules', 'recognition'));  % the projection in Octave

function out = selectBoth(module, varargin)
  % Both outputs of a two-output module, so that both are made and measured.
  [a, b] = feval(module, varargin{:});
  out = {a, b};
end

function [idx, dist] = selectSortedDistances(X, Q, k)
  % Euclidean distances the vectorised way, every column sorted.
  [dist, idx] = sort(sqrt(max(0, sum(X .^ 2, 1)' + sum(Q .^ 2, 1) - 2 * X' * Q)));
  idx = idx(1:k, :);
  dist = dist(1:k, :);
end

function text = selectMemory(ours, before)
  % Peak beyond the inputs over the outputs' bytes, this build and the
  % earlier one, as a line to print under the row.
  [mb, out] = sizesPeak(ours);
  info = whos('out');
  text = sprintf('  peak beyond the inputs: %.2f x the outputs (%.1f MB, outputs %.1f MB)', ...
                 mb * 2^20 / info.bytes, mb, info.bytes / 2^20);
  if ~isempty(before)
    mbBefore = sizesPeak(before);
    text = [text sprintf('; earlier build %.2f x (%.1f MB)', mbBefore * 2^20 / info.bytes, mbBefore)];
  end
  text = [text "\n"];
end

function f = selectBeforeBoth(module, varargin)
  % The earlier build's module with both outputs, or [].
  f = [];
  if exist(['before_' module], 'file') == 3
    f = @() selectBoth(['before_' module], varargin{:});
  end
end

randn('seed', 68); rand('seed', 68);

% Nearest columns: 13 dimensions, every nnCount up to all the columns.
for sizes = {{4000, 4000, [1 10 100 1000 4000]}, {1000, 20000, [1 100 5000 20000]}}
  [queries, columnsNum, counts] = deal(sizes{1}{:});
  Q = randn(13, queries); X = randn(13, columnsNum);
  for k = counts
    memory = selectMemory(@() selectBoth('closestSamplesGate', Q, X, 2, k), ...
                          selectBeforeBoth('closestSamplesGate', Q, X, 2, k));
    sizesSide(sprintf('closestSamplesGate (%d of %d, %d q)', k, columnsNum, queries), ...
              '[d, i] = sort(distances)', @() closestSamplesGate(Q, X, 2, k), ...
              @() selectSortedDistances(X, Q, k), sizesBefore('closestSamplesGate', Q, X, 2, k), 3);
    printf("%s", memory);
  end
end

% One-norm projection: tau = n/4 keeps most positive entries, 1 few, 0.9
% of the sum nearly all; a weighted case.
for n = [1e5 1e6 1e7]
  b = randn(n, 1) + 1;
  d = 0.5 + rand(n, 1);
  for c = {{'n/4', [], n / 4}, {'1', [], 1}, {'0.9 sum', [], 0.9 * sum(b)}, {'n/4, weighted', d, n / 4}}
    [what, w, tau] = c{1}{:};
    if isempty(w)
      ours = @() normBallGate(b, tau); before = sizesBefore('normBallGate', b, tau);
    else
      ours = @() normBallGate(b, w, tau); before = sizesBefore('normBallGate', b, w, tau);
    end
    memory = selectMemory(ours, before);
    sizesSide(sprintf('normBallGate (%g, tau %s)', n, what), 'sort-based projection', ours, ...
              @() recOneNormProjection(b, tau, w), before, 3);
    printf("%s", memory);
  end
end

% Median of long vectors, both parities; whole numbers (many equal values);
% rounded Gaussian values, whose median is a zero among zeros of both signs
% (selected from a copy as before, so that the same zero comes out: a copy
% as floats when every value is one, as here, or from 2^22 values on when
% the values round to floats apart, as in tenths; else as doubles).
for n = [1e5 1e6 1e7 1e7 + 1]
  for c = {{'Gaussian', randn(n, 1)}, {'whole numbers', round(100 * rand(n, 1))}, ...
           {'both zeros', round(randn(n, 1))}, {'both zeros, tenths', round(randn(n, 1)) / 10}}
    [what, v] = c{1}{:};
    memory = selectMemory(@() middleValueGate(v), sizesBefore('middleValueGate', v));
    sizesSide(sprintf('middleValueGate (%d, %s)', n, what), 'median', @() middleValueGate(v), ...
              @() median(v), sizesBefore('middleValueGate', v), 5);
    printf("%s", memory);
  end
end
