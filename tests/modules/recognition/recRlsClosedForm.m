function X = recRlsClosedForm(A, B, lambda)
  % Parameters after one recursive least-squares update per row of A and B
  % from a prior of 0 with variance 1e6: row i of N weighted lambda^(N - i).
  N = rows(A);
  w = lambda .^ (N - (1:N)');
  X = (lambda ^ N * 1e-6 * eye(columns(A)) + A' * (w .* A)) \ (A' * (w .* B));
end
