% Both matching modules against the Octave reference built from the same
% interpolation, median and mean shifts and bounded per-element sums: exact
% agreement on random pitch vectors of many lengths, both distance types,
% with and without a bound.
rand('seed', 13); randn('seed', 13);
F = 2147483647;
pitchOf = @(n) 60 + cumsum(randn(1, n) * 1.5);
lens = [1 2 3 4 5 7 10 16 23 40 61 97 150];
checked = 0; abandoned = 0; skipped = 0;

for t = 1:numel(lens) * 4
  len = lens(mod(t - 1, numel(lens)) + 1);
  p = pitchOf(len);
  if mod(t, 3) == 0, p = round(p); end               % integer pitch: ties in the median
  n = max(1, round(len * (0.3 + 1.5 * rand())));
  r = pitchOf(n) + 10 * randn();
  if mod(t, 4) == 0
    lo = 0.4; up = 1.5; res = 88;                     % the defaults
    defaults = true;
  else
    lo = 0.02 + rand(); up = lo + 1.2 * rand(); res = 2 + floor(60 * rand());
    defaults = false;
  end
  for distType = 1:2
    [m0, np0, d0] = stretchMatchGate(p, r, lo, up, res, distType);
    finite = d0(d0 < F);
    bounds = {F};
    if ~isempty(finite), bounds{end + 1} = median(finite); end
    for b = 1:numel(bounds)
      bound = bounds{b};
      if b == 1 && defaults
        args = {p, r};                                      % the defaults, by omission or []
        if distType == 2, args = {p, r, [], [], [], 2}; end
      else
        args = {p, r, lo, up, res, distType, bound};
      end
      [m, np, d] = stretchMatchGate(args{:});
      [em, enp, ed] = refStretchMatch(p, r, lo, up, res, distType, bound);
      assert(isequal(m, em) && isequal(d, ed) && isequal(np, enp), ...
             'stretchMatchGate: len %d, ref %d, distType %d, bound %g', len, n, distType, bound);
      checked = checked + 1;
      abandoned = abandoned + sum(d < F & d > F / (len * up + 2));
      skipped = skipped + (round(lo * len) < 1);

      % The same ratios prepared by the caller (truncated lengths), the
      % rows below each version filled with junk that must not be read;
      % every third time in a shuffled order.
      M = fix(len * up);
      L = min(M, fix(len * (lo + (0:res-1) * (up - lo) / (res - 1))));
      keep = L >= 1;
      L = L(keep);
      if mod(t, 3) == 1, L = L(randperm(numel(L))); end
      scaled = 1000 * randn(max(M, 1), numel(L));
      for k = 1:numel(L), scaled(1:L(k), k) = refResample(p, L(k)); end
      before = scaled;
      [sm, si, sd] = stretchMatchSpareGate(scaled, L, r, distType, bound);
      [esm, esi, esd] = refStretchMatchSpare(scaled, L, r, distType, bound);
      assert(isequal(sm, esm) && isequal(si, esi) && isequal(sd, esd), ...
             'stretchMatchSpareGate: len %d, ref %d, distType %d, bound %g', len, n, distType, bound);
      assert(isequal(scaled, before));
      checked = checked + 1;
    end
  end
end
printf('%d calls agreed exactly (%d ratios abandoned by a bound, %d calls with empty ratios)\n', ...
       checked, abandoned, skipped);
