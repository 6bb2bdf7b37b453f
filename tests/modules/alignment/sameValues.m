function ok = sameValues(a, b, tol)
  % ok = sameValues(a, b, tol): same size, Inf and NaN in the same places
  % with the same signs, and other entries within tol relative (absolute
  % below 1).
  ok = isequal(size(a), size(b)) && isequal(isnan(a), isnan(b)) && ...
       isequal(a(isinf(a)), b(isinf(b))) && isequal(isinf(a), isinf(b));
  if ok
    f = isfinite(a);
    ok = all(abs(a(f) - b(f)) <= tol * max(1, abs(b(f))));
  end
end
