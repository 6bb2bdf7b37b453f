% middleSmoothGate beside medfilt1 (signal package) and trendCurveGate
% beside polyfit.
%
% medfilt1 treats the edges by definition otherwise (it pads with zeros;
% middleSmoothGate keeps the first and last floor(order/2) values), so the
% median rows show the difference there; the interiors are equal.
% trendCurveGate keeps its estimate between calls: every turn of a row
% continues it with the same points, which leaves the least-squares fit
% where it is (up to the prior), and its row shows the rounding difference
% to polyfit's QR solution.
randn('seed', 11);
long = randn(1, 1e7);
short = long(1:1e6);
for input = {short, long}
  x = input{1};
  for order = [5 31]
    paritySide(sprintf('middleSmoothGate (%g, order %d)', numel(x), order), ...
               sprintf('medfilt1 (%g, %d)', numel(x), order), ...
               @() middleSmoothGate(x, order), @() medfilt1(x, order));
  end
end
clear input x long short

for n = [1e5 1e6]
  x = linspace(-1, 1, n);
  y = 0.5 * x .^ 3 - x + 2 + 0.1 * randn(1, n);
  clear trendCurveGate
  paritySide(sprintf('trendCurveGate (%g points, order 3)', n), sprintf('polyfit (%g, 3)', n), ...
             @() trendCurveGate(x, y, 3), @() polyfit(x, y, 3));
end
clear trendCurveGate x y
