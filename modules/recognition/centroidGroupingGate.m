% CENTROIDGROUPINGGATE k-means clustering (vector quantisation) of data columns, as kmeans.
%   center = centroidGroupingGate(data, centerNum)
%   center = centroidGroupingGate(data, centerNum, plotOpt)
%   [center, membership, distortion] = centroidGroupingGate(...)
%
%   Lloyd's iterations: each column goes to its nearest centre (squared Euclidean distance,
%   the lower centre on ties), each centre moves to the mean of its members, until the
%   distortion stops changing or after 100 passes. A centre that loses all its members stays
%   where it was.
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
%     [center, membership] = centroidGroupingGate(data, 2)   % centres [0.1; 0.0333], [5.1; 5.05]
%
%   See also closestSamplesGate, allPairsGapGate, mixtureScoreGate.
