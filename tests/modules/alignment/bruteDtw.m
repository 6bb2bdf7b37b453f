function best = bruteDtw(kind, vec1, vec2, beginCorner, endCorner, mW, aW)
  % best = bruteDtw(kind, vec1, vec2, beginCorner, endCorner, mW, aW): the
  % smallest sum of frame distances over every path of the local steps of
  % kind ('type3': (1,0), (1,1); 'full': (1,1), (2,1), (1,2)) from a
  % permitted start in the first row to a permitted end in the last row, by
  % enumeration; Inf when no such path exists. mW and aW (optional, one
  % per step in the order listed) weigh the steps: a step to a cell makes
  % the total mW(s) x the total before it + aW(s) + the cell's distance.
  len1 = columns(vec1); len2 = columns(vec2);
  D = zeros(len1, len2);
  for i = 1:len1
    for j = 1:len2
      x = vec1(:, i) - vec2(:, j);
      D(i, j) = sqrt(sum(x .* x));
    end
  end
  if strcmp(kind, 'type3')
    steps = [1 0; 1 1];
    starts = 1;
    if beginCorner == 0, starts = 1:len2; end
  else
    steps = [1 1; 2 1; 1 2];
    starts = 1;
    if beginCorner ~= 1, starts = 1:len2; end
  end
  if nargin < 6, mW = ones(1, rows(steps)); end
  if nargin < 7, aW = zeros(1, rows(steps)); end
  best = Inf;
  for j = starts
    best = min(best, walk(D, steps, mW, aW, 1, j, D(1, j), endCorner));
  end
end

function best = walk(D, steps, mW, aW, i, j, sofar, endCorner)
  [len1, len2] = size(D);
  best = Inf;
  if i == len1 && (endCorner ~= 1 || j == len2)
    best = sofar;
  end
  for s = 1:rows(steps)
    ni = i + steps(s, 1); nj = j + steps(s, 2);
    if ni <= len1 && nj <= len2
      best = min(best, walk(D, steps, mW, aW, ni, nj, mW(s) * sofar + aW(s) + D(ni, nj), endCorner));
    end
  end
end
