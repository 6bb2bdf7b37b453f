% Times middleSmoothGate(randn(1,1e6), 20001) and checks it against Octave's
% median of the same windows at 1000 positions spread over the vector,
% beside the time Octave's median takes per window (extrapolated to all).
randn('seed', 5);
n = 1e6; order = 20001; half = floor(order / 2);
x = randn(1, n);
tic;
y = middleSmoothGate(x, order);
ours = toc;
at = round(linspace(half + 1, n - half, 1000));
direct = zeros(size(at));
tic;
for k = 1:numel(at)
  direct(k) = median(x(at(k) - half:at(k) - half + order - 1));
end
theirs = toc;
inner = n - 2 * half;
printf('running median of %d values, window %d\n', n, order);
printf('  middleSmoothGate: %.2f s\n', ours);
printf('  Octave median window by window: %.3f s for %d windows (about %.0f s for all %d)\n', ...
       theirs, numel(at), theirs / numel(at) * inner, inner);
verdict = {'DIFFER', 'equal'};
edges = [1:half, n - half + 1:n];
printf('  the %d windows checked: %s; the edges: %s\n', numel(at), verdict{1 + isequal(y(at), direct)}, ...
       verdict{1 + isequal(y(edges), x(edges))});
