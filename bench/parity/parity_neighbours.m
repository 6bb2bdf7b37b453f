% closestSamplesGate asked for far more neighbours than there are data
% columns (the surplus rows stay unfilled) beside a sort padded to the same
% length.
1;
function idx = sortedPadded(query, data, nnCount)
  [~, order] = sort(sum(abs(data - query), 1));
  idx = zeros(nnCount, 1);
  idx(1:numel(order)) = order;
end
data = 4000:-1:1;
paritySide('closestSamplesGate (4000 cols, nn 2e7)', 'sort, padded with zeros', ...
           @() closestSamplesGate(0, data, 1, 2e7), @() sortedPadded(0, data, 2e7));
