% MIDDLESMOOTHGATE Running median filter of a signal, as medfilt1.
%   output = middleSmoothGate(input, order)
%
%   Each element is replaced by the median of the order elements around it (for an even
%   order, the window reaches one element further left than right); the first and last
%   floor(order/2) elements are kept as they are.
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
