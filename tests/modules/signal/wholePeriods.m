function y = wholePeriods(len, P, starts)
  % y = wholePeriods(len, P, starts): a column of len samples holding one
  % period 0.8 sin(2 pi j / P) from each 0-based start, zeros elsewhere.
  y = zeros(len, 1);
  one = 0.8 * sin(6.28318530717958 / P * (0:P - 1)');
  for s = starts
    y(s + (1:P)) = one;
  end
end
