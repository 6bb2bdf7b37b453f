% trendCurveGate and adaptiveSolverBulk on x far from 0: yearly values
% 1950-2020 fitted at order 2, as given and with x centred and scaled first,
% beside polyfit. Run from the repository folder with the built modules on
% the path, e.g.
%   octave-cli --no-history --eval "addpath(fullfile(pwd, 'build', 'mex')); run('examples/centred_fit.m')"
randn('seed', 1);
x = 1950:2020;
y = 14 + 0.03 * (x - 1985) + 0.002 * (x - 1985) .^ 2 + 0.1 * randn(size(x));
rms = @(r) sqrt(mean(r .^ 2));

clear trendCurveGate adaptiveSolverBulk
c = trendCurveGate(x, y, 2);
X = adaptiveSolverBulk([x' .^ 2, x', ones(numel(x), 1)], y');
p = polyfit(x, y, 2);
printf('years as given:   rms residual %.3f (trendCurveGate), %.3f (adaptiveSolverBulk), %.3f (polyfit)\n', ...
       rms(y - polyval(c, x)), rms(y - polyval(X', x)), rms(y - polyval(p, x)));

% Centre and scale x, fit, and evaluate the polynomial at the same z.
mu = mean(x); s = std(x);
z = (x - mu) / s;
clear trendCurveGate
cz = trendCurveGate(z, y, 2);
pz = polyfit(z, y, 2);
printf('x centred, scaled: rms residual %.4f (trendCurveGate), %.4f (polyfit); coefficients within %.1g\n', ...
       rms(y - polyval(cz, (x - mu) / s)), rms(y - polyval(pz, z)), max(abs(cz - pz)));
