function s = pathScore(dpMat, transition, initProb, states)
  % s = pathScore(dpMat, penaltyOrTransProbMat, initProb, states): the score
  % of the state sequence states (one 1-based state per row of dpMat).
  n = rows(dpMat);
  s = initProb(states(1)) + dpMat(1, states(1));
  for i = 2:n
    if numel(transition) == 1
      step = -abs(states(i) - states(i - 1)) * transition;
    else
      step = transition(states(i - 1), states(i));
    end
    s = s + step + dpMat(i, states(i));
  end
end
