% CENTROIDGROUPINGGATE k-means clustering (kmeans, vector quantization).
%
%   center = centroidGroupingGate(data, centerNum)
%   center = centroidGroupingGate(data, centerNum, plotOpt)
%   [center, membership, distortion] = centroidGroupingGate(...)
%
%   One vector per column (kmeans takes one per row), and with a count the first k columns
%   start as the centres (kmeans starts from random ones): order the columns, or give
%   starting centres, so that they fall in different clusters.
%
%   Lloyd's iterations: each column goes to its nearest centre (squared Euclidean distance,
%   the lower centre on ties), each centre moves to the mean of its members, until the
%   distortion stops changing or after 100 passes. A centre that loses all its members stays
%   where it was. kmeans(data', k, 'Start', data(:, 1:k)') of the statistics package starts
%   from the same centres.
%
%   Inputs
%     data       dim x n real double matrix, one vector per column.
%     centerNum  the number of centres k, 1 to n (the first k columns of data start as the
%                centres), or a dim x k matrix of starting centres.
%     plotOpt    1 prints the distortion of each pass; any other value (default 0, also for
%                []) prints nothing.
%
%   Outputs
%     center      dim x k centres.
%     membership  k x n matrix, 1 where column j belongs to centre i, else 0.
%     distortion  passes x 1 total squared distance of the columns to their centres, before
%                 each pass's centres move.
%
%   It refuses a count outside 1 to n and starting centres of another row count or more
%   than n columns, with an error. With plotOpt 1 it prints lines "i = 0, distortion = ...".
%
%   Example:
%     data = [0 0.2 5 5.2 0.1; 0 0.1 5 5.1 0];
%     [center, membership] = centroidGroupingGate(data, 2)
%     % center [0.100000 5.100000; 0.033333 5.050000], membership [1 1 0 0 1; 0 0 1 1 0]
%
%   See also closestSamplesGate, allPairsGapGate, mixtureScoreGate.

%!test
%! ## Three well-separated clusters: the centres are their means, the distortion the sum of
%! ## squared distances to them.
%! mu = [0 10 -10; 0 10 10];
%! off = [1 -1 0 0 0.5 -0.5; 0 0 1 -1 0.5 -0.5];
%! data = [mu, mu(:,1) + off, mu(:,2) + 2 * off, mu(:,3) + off / 2];
%! [center, membership, distortion] = centroidGroupingGate (data, 3);
%! assert (center, mu, 1e-12);
%! groups = [eye(3), kron(eye (3), ones (1, 6))];
%! assert (membership, groups);
%! assert (distortion(end), sum (sum ((data - mu * groups).^2)), 1e-12);

%!test
%! ## Given starting centres, each column joins the nearest final centre.
%! data = [1 2 3 11 12 13 30 31; 0 1 0 1 0 1 0 1];
%! center = centroidGroupingGate (data, [0 20 40; 0 0 0]);
%! d2 = sum (data.^2, 1) - 2 * center' * data + sum (center.^2, 1)';
%! [~, nearest] = min (d2, [], 1);
%! for k = 1:3
%!   assert (center(:,k), mean (data(:, nearest == k), 2), 1e-12);
%! endfor

%!error <centerNum must be a number from 1 to 3>
%! centroidGroupingGate ([0 1 2], 4);

%!demo
%! ## k-means with three centres on three groups of points.
%! randn ("state", 3);
%! mu = [0 4 2; 0 1 4];
%! data = zeros (2, 150);
%! for k = 1:3
%!   data(:, k:3:end) = mu(:,k) + [0.8; 0.6] .* randn (2, 50);
%! endfor
%! [center, membership] = centroidGroupingGate (data, 3);
%! [~, group] = max (membership, [], 1);
%! clf;
%! hold on;
%! marks = {"b.", "r.", "g."};
%! for k = 1:3
%!   plot (data(1, group == k), data(2, group == k), marks{k}, "markersize", 10);
%! endfor
%! plot (center(1,:), center(2,:), "kx", "markersize", 14, "linewidth", 3);
%! hold off;
%! legend ("cluster 1", "cluster 2", "cluster 3", "centres", "location", "northwest");
%! xlabel ("Feature 1 (arbitrary units)");
%! ylabel ("Feature 2 (arbitrary units)");
%! title ("k-means: points by cluster, and the centres");
