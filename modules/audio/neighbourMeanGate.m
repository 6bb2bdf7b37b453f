% NEIGHBOURMEANGATE Three-point smoothing (1/4, 1/2, 1/4) in whole numbers.
%
%   vec2 = neighbourMeanGate(vec1)
%
%   Rounding: every value is rounded to a whole number first, so samples in [-1, 1) from
%   soundFileLoadGate or audioread become -1, 0 and 1 (and stay so). Multiply them by
%   2^(nbits - 1) first.
%
%   Inputs
%     vec1  samples, a real double array of any shape read as one signal in column order; each
%           value is rounded to a whole number (halves away from zero) first.
%
%   Outputs
%     vec2  the shape of vec1: with v the rounded values, vec2(1) = v(1), vec2(end) = v(end), and
%           each inner value round(v(i - 1) / 4) + round(v(i) / 2) + round(v(i + 1) / 4), every
%           term rounded on its own, halves away from zero (so [0 1 2] gives 2 in the middle).
%
%   It refuses a vec1 that is not a real full double array with an error; it takes exactly one
%   input. It prints nothing.
%
%   Example:
%     neighbourMeanGate([0 4 8 4 0])                  % [0 4 6 4 0]
%     neighbourMeanGate([0.4 1.5 2 3])                % [0 2 3 3]: values rounded, then terms
%
%   See also centreSignalGate, highBoostGate, sampleMirrorGate.

%!test
%! % by hand: rounded values, each term rounded on its own (round: halves away from zero)
%! x = 100 * sin(0.3 * (1:50)) + 7.5 * cos(2.1 * (1:50));
%! v = round(x);
%! want = v;
%! want(2:end - 1) = round(v(1:end - 2) / 4) + round(v(2:end - 1) / 2) + round(v(3:end) / 4);
%! y = neighbourMeanGate(x);
%! assert(y, want);
%! assert(max(abs(y(2:end - 1) - conv(v, [1 2 1] / 4, 'valid'))) <= 1.5);
%!assert (neighbourMeanGate ([0.3 0.6 -0.7 0.9 0.2]), [0 1 -1 1 0])   % values in [-1, 1]
%!error <vec1 must be a real, full double array> neighbourMeanGate (single (1:3))
