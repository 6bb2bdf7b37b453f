% same = paritySame(x, y): 'equal' when x and y are equal, the largest
% absolute difference when they are numeric arrays of one size, else 'DIFFER'.
function same = paritySame(x, y)
  if isequal(x, y)
    same = 'equal';
  elseif isequal(size(x), size(y)) && isnumeric(x) && isnumeric(y)
    same = sprintf('max |diff| %.3g', max(abs(double(x(:)) - double(y(:)))));
  else
    same = 'DIFFER';
  end
end
