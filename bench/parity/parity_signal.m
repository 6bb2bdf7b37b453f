% Filter, pre-emphasis and centring modules beside filter and x - mean(x),
% on 1e6 and 1e7 samples.
randn('seed', 11);
% a 4th-order low-pass IIR (Butterworth, cut-off 0.2 of Nyquist) and a
% 31-tap Hamming-windowed sinc FIR (cut-off 0.25 of Nyquist)
iirB = [0.004824343357716 0.019297373430865 0.028946060146297 0.019297373430865 0.004824343357716];
iirA = [1 -2.369513007182038 2.313988414415880 -1.054665405878568 0.187379492368185];
taps = -15:15;
firB = 0.25 * sinc(0.25 * taps) .* (0.54 + 0.46 * cos(pi * taps / 15));
filters = {[1 -0.95], 1, '[1 -.95]/1'; iirB, iirA, 'IIR 4'; firB, 1, 'FIR 31'};
for n = [1e6 1e7]
  x = randn(n, 1) * 1000;
  xr = x';
  tag = sprintf('1e%d', round(log10(n)));
  for k = 1:rows(filters)
    [b, a, what] = filters{k, :};
    paritySide(sprintf('linearRecurrenceGate %s %s', what, tag), 'filter(b, a, x)', ...
               @() linearRecurrenceGate(b, a, x), @() filter(b, a, x));
  end
  paritySide(['highBoostGate ' tag], 'filter([1 -0.95], 1, x)', ...
             @() highBoostGate(x), @() filter([1 -0.95], 1, x));
  paritySide(['centreSignalGate column ' tag], 'x - mean(x)', ...
             @() centreSignalGate(x), @() x - mean(x));
  % a row is a set of one-value columns: the same job is x - mean(x, 1)
  paritySide(['centreSignalGate row ' tag], 'x - mean(x, 1)', ...
             @() centreSignalGate(xr), @() xr - mean(xr, 1));
end
