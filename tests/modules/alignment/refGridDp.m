function [best, path, table] = refGridDp(dpMat, transition, initProb, endState)
  % [best, path, table] = refGridDp(dpMat, penaltyOrTransProbMat, initProb, endState)
  % Plain loop reference of the grid dynamic programming: maximise the sum of
  % visited cells plus the initial score plus, per step from state k to
  % state j, -|k - j| * penalty or transProbMat(k, j). Ties go to the lowest
  % state. No path when no end state scores above -2147483647.
  [rows, cols] = size(dpMat);
  table = repmat(-2147483647, rows, cols);
  prev = zeros(rows, cols);
  table(1, :) = dpMat(1, :) + initProb(1:cols)(:)';
  for i = 1:rows - 1
    for j = 1:cols
      for k = 1:cols
        if numel(transition) == 1
          cand = table(i, k) - abs(k - j) * transition;
        else
          cand = table(i, k) + transition(k, j);
        end
        if k == 1 || cand > best
          best = cand; from = k;
        end
      end
      prev(i + 1, j) = from;
      table(i + 1, j) = best + dpMat(i + 1, j);
    end
  end
  best = -2147483647; last = 0;
  for j = 1:cols
    if endState(j) && table(rows, j) > best
      best = table(rows, j); last = j;
    end
  end
  path = zeros(2, 0);
  if last > 0
    path = zeros(2, rows);
    path(:, rows) = [rows; last];
    for i = rows:-1:2
      path(:, i - 1) = [i - 1; prev(i, path(2, i))];
    end
  end
end
