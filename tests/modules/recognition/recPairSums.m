function s = recPairSums(mat1, mat2, method)
  % s(i, j): sum over the rows, in row order from 0, of |d| (method 1) or
  % d * d (method 2), d = mat1(r, i) - mat2(r, j).
  s = zeros(columns(mat1), columns(mat2));
  for j = 1:columns(mat2)
    acc = zeros(columns(mat1), 1);
    for r = 1:rows(mat1)
      d = mat1(r, :)' - mat2(r, j);
      if method == 1
        acc = acc + abs(d);
      else
        acc = acc + d .* d;
      end
    end
    s(:, j) = acc;
  end
end
