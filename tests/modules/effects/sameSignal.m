function sameSignal(y, ref, why)
  % sameSignal(y, ref, why): same shape, values within 1e-12 of the largest
  % reference magnitude (the routines and filter sum in other orders).
  assert(isequal(size(y), size(ref)), '%s: size %s, wanted %s', why, mat2str(size(y)), mat2str(size(ref)));
  err = max(abs(y(:) - ref(:)));
  tol = 1e-12 * max([1; abs(ref(:))]);
  assert(isempty(err) || err <= tol, '%s: differs by %g', why, err);
end
