% HIGHBOOSTGATE Pre-emphasis filter y(i) = x(i) - 0.95 x(i-1): a high-frequency boost of a wave.
%   y = highBoostGate(x)
%
%   Inputs
%     x    samples, a real double array of any shape (N-D too) read as one signal in column order.
%
%   Outputs
%     y    the shape of x (all its dimensions): y(1) = x(1) and y(i) = x(i) - 0.95 x(i - 1) over all
%          elements in column order, as reshape(filter([1 -0.95], 1, x(:)), size(x)); the first
%          element of a column follows the last of the column before.
%
%   It refuses an x that is not a real full double array with an error; it takes exactly one
%   input. It prints nothing.
%
%   Example:
%     highBoostGate([1 2 3 4])    % [1 1.05 1.1 1.15]
%     highBoostGate([1 2; 3 4])   % [1 -0.85; 2.05 2.1]: the column order is one signal
%
%   See also cepstrumFeatureGate, linearRecurrenceGate.
