% Times normBallGate on 10^6 values beside the sort-based projection written
% in Octave, and gradientHistogramGate on a 1024 x 1024 colour image beside
% the Octave reference of the same descriptor, on the same inputs.
randn('seed', 109); rand('seed', 109);

function seconds = best(f, repeats)
  seconds = Inf;
  for r = 1:repeats
    tic; f(); seconds = min(seconds, toc);
  end
end

n = 1e6;
b = randn(n, 1) + 1;
d = 0.5 + rand(n, 1);
printf('one-norm projection of %d values (best of 5)\n', n);
printf('  %-34s %12s %12s %10s %14s\n', 'case', 'normBallGate', 'sort-based', 'ratio', 'max |diff|');
for c = {{'unweighted, tau = 10% of sum(b)', [], 0.1 * sum(b)}, ...
         {'unweighted, tau = 1 (few kept)', [], 1}, ...
         {'weighted, tau = 10% of sum(b)', d, 0.1 * sum(b)}}
  [what, w, tau] = c{1}{:};
  if isempty(w)
    ours = best(@() normBallGate(b, tau), 5);
    [x, count] = normBallGate(b, tau);
  else
    ours = best(@() normBallGate(b, w, tau), 5);
    [x, count] = normBallGate(b, w, tau);
  end
  theirs = best(@() recOneNormProjection(b, tau, w), 5);
  ref = recOneNormProjection(b, tau, w);
  printf('  %-34s %10.4f s %10.4f s %9.1fx %14.3g   (%d extractions, %d kept)\n', what, ours, theirs, ...
         theirs / ours, max(abs(x - ref)), count, nnz(x));
end

img = rand(1024, 1024, 3);
printf('\nHoG of a 1024 x 1024 colour image, defaults\n');
ours = best(@() gradientHistogramGate(img), 3);
tic; ref = recHogReference(img); theirs = toc;
h = gradientHistogramGate(img);
printf('  gradientHistogramGate: %8.4f s (best of 3), %d values\n', ours, numel(h));
printf('  Octave reference:      %8.4f s, identical: %d, max |diff| %g\n', theirs, isequal(h, ref), ...
       max(abs(h - ref)));
