% MIDDLESMOOTHGATE Running median filter (moving median), ends kept.
%
%   output = middleSmoothGate(input, order)
%
%   The first and last floor(order/2) elements are kept as they are: medfilt1 (signal
%   package) pads with zeros there instead, and movmedian shortens the window. Inside, the
%   result is movmedian(input(:), order)'s, and for an odd order medfilt1(input(:), order)'s.
%
%   Each element is replaced by the median of the order elements around it (for an even
%   order, the window reaches one element further left than right).
%
%   Inputs
%     input  real double array of any shape (N-D too), filtered in column order as one signal.
%     order  window length, a whole number of 1 or more (fractions are truncated); a window
%            longer than the input changes nothing.
%
%   Outputs
%     output  the filtered signal, with all the dimensions of input. A window holding a NaN
%             gives NaN (as median of that window); infinities count as numbers.
%
%   It refuses an order below 1 and a non-double input, with an error. It prints nothing.
%
%   Example:
%     output = middleSmoothGate([1 9 2 8 3 7 4], 3)   % [1 2 8 3 7 4 4]
%
%   See also middleValueGate, valleyIndexGate.

%!test
%! ## Against a running median by hand, odd and even windows; the ends stay as they are.
%! x = [3 -1 4 1 -5 9 2 -6 5 3 5 -8 9 7];
%! n = numel (x);
%! for order = [3 4 5]
%!   h = floor (order / 2);
%!   y = x;
%!   for k = h + 1:n - h
%!     y(k) = median (x(k - h:k - h + order - 1));
%!   endfor
%!   assert (middleSmoothGate (x, order), y);
%! endfor

%!error <order must be a number from 1 to 2147483647>
%! middleSmoothGate ([1 2 3], 0);

%!demo
%! ## A slow wave with impulse noise, and its running median of 5 samples.
%! rand ("state", 1);
%! t = 0:199;
%! x = sin (2 * pi * t / 80);
%! spikes = rand (size (t)) < 0.08;
%! x(spikes) = x(spikes) + 3 * sign (rand (1, nnz (spikes)) - 0.5);
%! clf;
%! plot (t, x, "color", [0.6 0.6 0.6], t, middleSmoothGate (x, 5), "r-", "linewidth", 2);
%! legend ("signal with spikes", "median filter, order 5", "location", "south");
%! xlabel ("Sample");
%! ylabel ("Amplitude (arbitrary units)");
%! title ("Running median filter removes spikes");
