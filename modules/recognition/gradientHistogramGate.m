% GRADIENTHISTOGRAMGATE HoG (histogram of oriented gradients) of an image.
%
%   h = gradientHistogramGate(image)
%   h = gradientHistogramGate(image, params)
%
%   Pixels beyond the border count as 0, so the edges of an image that is not 0 there give
%   strong gradients in the outer cells.
%
%   The image is divided into cells of cellSize x cellSize pixels; each cell holds a
%   histogram of its gradient orientations weighted by their magnitudes. Blocks of
%   blockSize x blockSize cells are normalised, clipped at clip and normalised again, and all
%   blocks are returned in one column: blocks column by column (down the rows first), within a
%   block its cells row by row, each cell's bins in order. The gradient is that of the colour
%   plane where it is strongest; its angle is measured from the column direction towards the
%   first row (a picture's up), and bin b of B is centred at (b - 0.5) * 180 / B degrees (360
%   when signed), each gradient shared between the two nearest bins and cells.
%
%   Inputs
%     image   rows x cols (grey) or rows x cols x 3 (colour) real double image of at least
%             2 x 2 pixels.
%     params  [bins cellSize blockSize signed clip]; default, also for [], [9 8 2 0 0.2].
%             bins, blockSize and signed are truncated to whole numbers, cellSize may be
%             fractional; signed 1 bins angles over 2*pi, any other value over pi. Only the
%             first five elements are read. Further inputs are ignored.
%
%   Outputs
%     h  column of B * K^2 * max(0, R - K + 1) * max(0, C - K + 1) values, with B = fix(bins),
%        K = fix(blockSize), R = ceil(rows / cellSize - 0.5) and C = ceil(cols / cellSize - 0.5)
%        cells down and across: 3780 for a 128 x 64 image with the defaults. An image too
%        small for one block, or a blockSize between 0 and 1, gives an empty 0 x 1 column.
%
%   It refuses an image that is not a real full double array, of other dimensions or smaller
%   than 2 x 2, params with fewer than five elements, fewer than one bin, a cellSize or
%   blockSize of 0 or less, non-finite params, and more than one output, with an error. It
%   prints nothing.
%
%   Example:
%     h = gradientHistogramGate(magic(16));
%     size(h)   % [36 1]: 9 bins x 4 cells of one block
%
%   See also normBallGate.

%!test
%! ## Ramps of known gradient direction: every inner cell holds the same histogram, the
%! ## gradient angle shared between the bins around it (centred at 10, 30, ..., 170 degrees).
%! [r, c] = ndgrid (1:48, 1:48);
%! cases = {-r,    [0 0 0 0 1 0 0 0 0]       % 90 degrees, the centre of bin 5
%!          r,     [0 0 0 0 1 0 0 0 0]       % -90 is 90 unsigned
%!          c - r, [0 0.25 0.75 0 0 0 0 0 0] % 45 degrees: 3/4 to bin 3 (50), 1/4 to bin 2 (30)
%!          c,     [0.5 0 0 0 0 0 0 0 0.5]}; % 0 degrees: halfway between 10 and 170
%! for k = 1:rows (cases)
%!   h = reshape (gradientHistogramGate (cases{k,1}, [9 8 1 0 1]), 9, 6, 6);
%!   expected = cases{k,2}' / norm (cases{k,2});
%!   assert (h(:, 2:5, 2:5), repmat (expected, [1 4 4]), 1e-6);
%! endfor

%!test
%! ## The descriptor's length: bins x blockSize^2 x block positions (3780 for 128 x 64).
%! assert (size (gradientHistogramGate (zeros (128, 64))), [3780 1]);
%! assert (size (gradientHistogramGate (zeros (40, 30), [6 10 2 1 0.2])), [6 * 4 * 3 * 2, 1]);

%!error <Image must have at least 2 rows and 2 columns>
%! gradientHistogramGate (1);

%!demo
%! ## A bright disc: each cell's gradient orientations drawn as lines through its centre,
%! ## one per bin with a length by its share (blocks of one cell, no clipping).
%! [r, c] = ndgrid (1:64, 1:64);
%! img = double (hypot (r - 32.5, c - 32.5) < 20);
%! cellSize = 8; bins = 9;
%! h = reshape (gradientHistogramGate (img, [bins cellSize 1 0 1]), bins, 8, 8);
%! clf;
%! imagesc (img);
%! colormap (gray);
%! axis image;
%! hold on;
%! angle = ((1:bins) - 0.5) * pi / bins;
%! for i = 1:8
%!   for j = 1:8
%!     y0 = (i - 0.5) * cellSize + 0.5; x0 = (j - 0.5) * cellSize + 0.5;
%!     for b = 1:bins
%!       len = 0.45 * cellSize * h(b, i, j);
%!       plot (x0 + len * cos (angle(b)) * [-1 1], y0 - len * sin (angle(b)) * [-1 1], ...
%!             "r-", "linewidth", 1.5);
%!     endfor
%!   endfor
%! endfor
%! hold off;
%! xlabel ("x (pixels)");
%! ylabel ("y (pixels)");
%! title ("HoG: gradient orientations per cell");
