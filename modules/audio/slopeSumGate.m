% SLOPESUMGATE Absolute sum of high-order differences, sum(abs(diff(x, k))).
%
%   ashod = slopeSumGate(vec, diffOrder)
%
%   Inputs
%     vec        vector of n values (doubles, one channel, for example one frame of samples);
%                may be empty.
%     diffOrder  order of the differences, 1 to 5 (truncated toward zero).
%
%   Outputs
%     ashod      scalar, the sum over every position of the absolute diffOrder-th
%                difference (1 is x(i+1) - x(i), 2 is x(i+2) - 2 x(i+1) + x(i), and so on with
%                the binomial coefficients): sum(abs(diff(vec, diffOrder))) when n is above
%                diffOrder, 0 otherwise.
%
%   loudnessSlopeEdgeGate averages each frame's volume with this sum. Inputs after the second
%   are ignored. It refuses fewer than two inputs ("Usage: ashod = slopeSumGate(vec,
%   diffOrder)"), a matrix vec and a diffOrder outside 1 .. 5 ("Unsupported order!", also
%   printed).
%
%   Example:
%     ashod = slopeSumGate([1 2 4 3], 1)        % 4: |1| + |2| + |-1|
%     ashod = slopeSumGate([1 4 9 16 25], 2)    % 6: three second differences of 2
%
%   See also loudnessSlopeEdgeGate, loudnessEdgeGate, lagGapGate.

%!test
%! % sum(abs(diff(x, k))) for every order; 0 when the vector is not longer than the order
%! x = randn(1, 60) * 1000;
%! for k = 1:5
%!   assert(slopeSumGate(x, k), sum(abs(diff(x, k))), 1e-9 * sum(abs(diff(x, k))));
%!   assert(slopeSumGate(x(1:k), k), 0);
%! end
%! assert(slopeSumGate(x', 2.9), sum(abs(diff(x, 2))), 1e-6);

%!error <Usage: ashod = slopeSumGate\(vec, diffOrder\)> slopeSumGate (1:4)
%!error <vec must be a vector> slopeSumGate (ones (2), 1)
