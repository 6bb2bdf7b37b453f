% Type-1 warping of two random 1000 x 39 sequences (both corners fixed):
% nanoseconds per computed cell of pathAlignAlphaGate with one, two and
% three outputs, beside the cost of Octave making the returned table's
% matrix alone, and of the Octave loop reference (refDtw), and the speed-up.
dim = 39; len = 1000; runs = 21;
rand('seed', 1);
vec1 = rand(dim, len); vec2 = rand(dim, len);

[d, p, t] = pathAlignAlphaGate(vec1, vec2);
cells = nnz(isfinite(t));   % the band: every computed cell is finite here
printf('type 1, %d x %d frames of dimension %d: %d computed cells of %d\n', ...
       len, len, dim, cells, numel(t));

function times = timeRuns(fn, runs)
  times = zeros(1, runs);
  for r = 1:runs
    tic; fn(); times(r) = toc;
  end
end

% Median and best of the runs: the best leaves out runs that paid for
% fresh memory pages.
oneRuns = timeRuns(@() pathAlignAlphaGate(vec1, vec2), runs);
twoRuns = timeRuns(@() nthargout(1:2, @pathAlignAlphaGate, vec1, vec2), runs);
threeRuns = timeRuns(@() nthargout(1:3, @pathAlignAlphaGate, vec1, vec2), runs);
% The floor of any call that returns a len x len table: Octave making a
% matrix of that size (fresh memory pages cost the most on some machines).
zeroRuns = timeRuns(@() zeros(len, len), runs);
one = median(oneRuns); two = median(twoRuns); three = median(threeRuns);
printf('module, distance only:          %8.2f ms  %6.2f ns per computed cell (best %.2f)\n', ...
       1e3 * one, 1e9 * one / cells, 1e9 * min(oneRuns) / cells);
printf('module, distance and path:      %8.2f ms  %6.2f ns per computed cell (best %.2f)\n', ...
       1e3 * two, 1e9 * two / cells, 1e9 * min(twoRuns) / cells);
printf('module, distance, path, table:  %8.2f ms  %6.2f ns per computed cell (best %.2f)\n', ...
       1e3 * three, 1e9 * three / cells, 1e9 * min(threeRuns) / cells);
printf('Octave zeros(%d, %d) alone:   %8.2f ms  %6.2f ns per computed cell (best %.2f)\n', ...
       len, len, 1e3 * median(zeroRuns), 1e9 * median(zeroRuns) / cells, 1e9 * min(zeroRuns) / cells);

tic; [rd, rp] = refDtw('type1', vec1, vec2, 1, 1); ref = toc;
printf('Octave loop reference:          %8.2f ms  %6.0f ns per computed cell\n', ...
       1e3 * ref, 1e9 * ref / cells);
printf('speed-up over the reference: %.0fx (distance only), %.0fx (all outputs)\n', ...
       ref / one, ref / three);
printf('same distance and path as the reference: %d (difference %.3g)\n', ...
       isequal(p, rp) && abs(d - rd) <= 1e-9 * rd, abs(d - rd));
