% GRADIENTHISTOGRAMGATE HoG descriptor: histogram of oriented gradients of a grey or colour image.
%   h = gradientHistogramGate(image)
%   h = gradientHistogramGate(image, params)
%
%   The image is divided into cells of cellSize x cellSize pixels; each cell holds a
%   histogram of its gradient orientations weighted by their magnitudes. Blocks of
%   blockSize x blockSize cells are normalised, clipped at clip and normalised again, and all
%   blocks are returned in one column.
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
