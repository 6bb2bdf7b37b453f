function best = bruteGrid(dpMat, transition, initProb, endState)
  % best = bruteGrid(dpMat, penaltyOrTransProbMat, initProb, endState)
  % The best score over every state sequence (one state per row) that ends
  % in a marked state, by enumeration; -2147483647 when none ends there.
  [rows, cols] = size(dpMat);
  best = -2147483647;
  states = ones(1, rows);
  for n = 1:cols ^ rows
    if endState(states(rows))
      best = max(best, pathScore(dpMat, transition, initProb, states));
    end
    % next sequence, counting in base cols
    for i = 1:rows
      states(i) = states(i) + 1;
      if states(i) <= cols, break; end
      states(i) = 1;
    end
  end
end
