function [total, path, table] = refDtw(kind, vec1, vec2, beginCorner, endCorner, bound, mW, aW)
  % [total, path, table] = refDtw(kind, vec1, vec2, beginCorner, endCorner, bound, mW, aW)
  % Plain loop reference of the warping modules. kind is 'type1', 'type2',
  % 'type3', 'full' (type 1 over the whole table) or 'weighted' (type 1
  % with step multipliers mW and addends aW, steps ordered two rows back,
  % diagonal, two columns back). Indices below are 0-based as in the
  % recurrences; T(i, j) is table(i + 1, j + 1). The table comes back with
  % 2147483647 in unreachable cells (not mapped to Inf).
  INF = 2147483647;
  if nargin < 6 || isempty(bound), bound = INF; end
  if nargin < 7 || isempty(mW), mW = [1 1 1]; end
  if nargin < 8 || isempty(aW), aW = [0 0 0]; end
  len1 = columns(vec1); len2 = columns(vec2);
  table = repmat(INF, len1, len2);
  prevRow = -ones(len1, len2); prevCol = -ones(len1, len2);
  path = zeros(2, 0);
  total = INF;

  banded = any(strcmp(kind, {'type1', 'type2', 'weighted'}));
  if strcmp(kind, 'type3')
    if beginCorner == 1 && endCorner == 1 && len1 < len2
      return;
    end
  elseif (len1 - 1) / (len2 - 1) > 2 || ...
         (beginCorner == 1 && endCorner == 1 && (len2 - 1) / (len1 - 1) > 2)
    return;
  end

  table(1, 1) = dist(vec1, vec2, 0, 0);
  if banded && table(1, 1) > bound
    return;
  end

  if strcmp(kind, 'type3')
    for i = 1:len1 - 1
      table(i + 1, 1) = table(i, 1) + dist(vec1, vec2, i, 0);
      prevRow(i + 1, 1) = i - 1; prevCol(i + 1, 1) = 0;
    end
    if beginCorner == 0
      for j = 1:len2 - 1
        table(1, j + 1) = dist(vec1, vec2, 0, j);
      end
    end
    for i = 1:len1 - 1
      for j = 1:len2 - 1
        up = table(i, j + 1); diag = table(i, j);
        if up < diag
          table(i + 1, j + 1) = up + dist(vec1, vec2, i, j);
          prevRow(i + 1, j + 1) = i - 1; prevCol(i + 1, j + 1) = j;
        else
          table(i + 1, j + 1) = diag + dist(vec1, vec2, i, j);
          prevRow(i + 1, j + 1) = i - 1; prevCol(i + 1, j + 1) = j - 1;
        end
      end
    end
  else
    if beginCorner ~= 1
      if banded
        last = (len2 - 1) - ceil((len1 - 1) / 2);
      else
        last = len2 - 1;
      end
      for j = 1:last
        table(1, j + 1) = dist(vec1, vec2, 0, j);
        if banded && table(1, j + 1) > bound
          return;
        end
      end
    end
    for i = 1:len1 - 1
      if banded
        jLow = ceil(i / 2);
        if endCorner == 1
          jLow = max(jLow, (len2 - 1) - 2 * (len1 - 1 - i));
        end
        jHigh = (len2 - 1) - ceil((len1 - 1 - i) / 2);
        if beginCorner == 1
          jHigh = min(jHigh, 2 * i);
        end
      else
        jLow = 1; jHigh = len2 - 1;
      end
      for j = jLow:jHigh
        switch kind
          case {'type1', 'full'}
            best = table(i, j); fr = [i - 1, j - 1];
            if i >= 2 && table(i - 1, j) < best
              best = table(i - 1, j); fr = [i - 2, j - 1];
            end
            if j >= 2 && table(i, j - 1) < best
              best = table(i, j - 1); fr = [i - 1, j - 2];
            end
          case 'type2'
            best = table(i, j); fr = [i - 1, j - 1];
            if table(i, j + 1) < best
              best = table(i, j + 1); fr = [i - 1, j];
            end
            if table(i + 1, j) < best
              best = table(i + 1, j); fr = [i, j - 1];
            end
          case 'weighted'
            best = weigh(table(i, j), mW(2), aW(2)); fr = [i - 1, j - 1];
            if i >= 2
              cand = weigh(table(i - 1, j), mW(1), aW(1));
              if best > cand
                best = cand; fr = [i - 2, j - 1];
              end
            end
            if j >= 2
              cand = weigh(table(i, j - 1), mW(3), aW(3));
              if best > cand
                best = cand; fr = [i - 1, j - 2];
              end
            end
        end
        prevRow(i + 1, j + 1) = fr(1); prevCol(i + 1, j + 1) = fr(2);
        table(i + 1, j + 1) = best + dist(vec1, vec2, i, j);
        if banded && table(i + 1, j + 1) > bound
          total = INF;
          return;
        end
      end
    end
  end

  % End search: the last cell, or the first smallest last-row cell below INF.
  endCol = -1;
  if endCorner == 1
    endCol = len2 - 1; total = table(len1, len2);
  else
    total = INF;
    for j = 0:len2 - 1
      if table(len1, j + 1) < total
        total = table(len1, j + 1); endCol = j;
      end
    end
  end
  % No path from a missing or unreachable end.
  if endCol < 0 || total >= INF
    return;
  end
  r = len1 - 1; c = endCol;
  path = [r; c];
  while prevRow(r + 1, c + 1) >= 0
    [r, c] = deal(prevRow(r + 1, c + 1), prevCol(r + 1, c + 1));
    path = [[r; c], path];
  end
  path = path + 1;
end

function d = dist(vec1, vec2, i, j)
  x = vec1(:, i + 1) - vec2(:, j + 1);
  d = sqrt(sum(x .* x));
end

function v = weigh(v, m, a)
  % An unreachable predecessor stays unreachable whatever the weights.
  if v < 2147483647
    v = m * v + a;
  end
end
