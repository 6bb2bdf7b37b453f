function h = recHogReference(img, params)
  % h = recHogReference(img, params): HoG descriptor from its definition,
  % with whole-array operations, single() wherever the definition rounds to
  % single precision and double elsewhere. params = [bins cell block flag
  % clip], [9 8 2 0 0.2] when absent.
  if nargin < 2
    params = [9 8 2 0 0.2];
  end
  bins = fix(params(1)); cellSize = params(2); bs = fix(params(3));
  clip = params(5);
  P = single(pi);
  if fix(params(4)) == 1
    P = single(2 * pi);
  end
  binSize = P / single(bins);
  [rows, cols, planes] = size(img);
  cellsR = ceil(rows / cellSize - 0.5);
  cellsC = ceil(cols / cellSize - 0.5);

  % Centred differences with zeros beyond the border; the strongest plane.
  for c = 1:planes
    % The border values are the neighbour itself or its negation (so a zero
    % neighbour gives -0, which atan2 tells apart).
    p = img(:, :, c);
    gc = single([p(:, 2), p(:, 3:end) - p(:, 1:end - 2), -p(:, end - 1)]);
    gr = single([-p(2, :); p(1:end - 2, :) - p(3:end, :); p(end - 1, :)]);
    mc = sqrt(gr .* gr + gc .* gc);
    tc = single(atan2(double(gr), double(gc)));
    if c == 1
      m = mc; t = tc;
    else
      take = mc > m;
      m(take) = mc(take); t(take) = tc(take);
    end
  end
  t(t < 0) = t(t < 0) + P;

  % Orientation bins (0-based) and the upper bin's share.
  Q = min(floor(double(t) / double(binSize) + 0.5), bins);
  lower = Q - 1; lower(Q <= 0) = bins - 1;
  upper = Q; upper(Q == bins) = 0;
  fo = double(t - single((Q - 0.5) * double(binSize))) / double(binSize);
  % Padded cells (0-based) and the share of the next one, per row and column.
  [K, fr] = spread((0:rows - 1)', cellSize);
  [O, fc] = spread(0:cols - 1, cellSize);
  K = repmat(K, 1, cols); fr = repmat(fr, 1, cols);
  O = repmat(O, rows, 1); fc = repmat(fc, rows, 1);

  % Eight contributions per pixel, pixels in row-major order.
  m = double(m.'); K = K.'; fr = fr.'; O = O.'; fc = fc.';
  lower = lower.'; upper = upper.'; fo = fo.';
  sub = zeros(8, numel(m), 3); val = zeros(8, numel(m));
  n = 0;
  for i = 0:1
    rw = (1 - fr(:)') * (i == 0) + fr(:)' * (i == 1);
    for j = 0:1
      cw = (1 - fc(:)') * (j == 0) + fc(:)' * (j == 1);
      for k = 0:1
        n++;
        if k == 0, bin = lower(:)'; bw = 1 - fo(:)'; else, bin = upper(:)'; bw = fo(:)'; end
        sub(n, :, 1) = K(:)' + i + 1;
        sub(n, :, 2) = O(:)' + j + 1;
        sub(n, :, 3) = bin + 1;
        val(n, :) = m(:)' .* rw .* cw .* bw;
      end
    end
  end
  H = accumarray(reshape(sub, [], 3), val(:), [cellsR + 2, cellsC + 2, bins]);

  % Blocks, columns outer; within a block rows, then columns, then bins.
  % One column of V per block, normalised all at once.
  blocksR = max(0, cellsR + 1 - bs); blocksC = max(0, cellsC + 1 - bs);
  V = zeros(bins * bs * bs, blocksR * blocksC);
  for c = 1:blocksC
    for r = 1:blocksR
      V(:, (c - 1) * blocksR + r) = permute(H(r + 1:r + bs, c + 1:c + bs, :), [3 2 1])(:);
    end
  end
  norm1 = singleNorms(V);
  keep = norm1 > 0;
  V(:, keep) = min(V(:, keep) ./ double(norm1(keep)), clip);
  V(:, !keep) = 0;
  norm2 = singleNorms(V);
  keep = norm2 > 0;
  V(:, keep) = V(:, keep) ./ double(norm2(keep));
  V(:, !keep) = 0;
  h = V(:);
end

function [k, f] = spread(x, cellSize)
  k = floor(x / cellSize + 0.5);
  f = double(single(x + 1) - single((k - 0.5) * cellSize + 0.5)) / cellSize;
end

function n = singleNorms(V)
  % Per column: the sum of squares rounded to single after every addition,
  % and its root.
  s = single(zeros(1, columns(V)));
  for i = 1:rows(V)
    s = single(double(s) + V(i, :) .* V(i, :));
  end
  n = sqrt(s);
end
