% bellDensityGate and bellDensityLnGate against the closed forms.
rand('seed', 1); randn('seed', 1);

tol = 1e-12;
relErr = @(a, b) max(abs(a(:) - b(:)) ./ max(abs(b(:)), realmin));

% Shared variance, per-dimension variances, one dimension, mu given as a
% column or a row.
cases = {
  randn(4, 50) * 2,  struct('mu', randn(1, 4), 'sigma', 1.7)
  randn(4, 50) * 2,  struct('mu', randn(4, 1), 'sigma', [0.5; 2; 3; 0.25])
  randn(1, 30),      struct('mu', 0.3, 'sigma', 0.8)
  randn(3, 20),      struct('mu', [1 2 3], 'sigma', [1 2 3])
  randn(39, 200),    struct('mu', randn(39, 1), 'sigma', 0.5 + rand(39, 1))
};
for c = 1:rows(cases)
  [data, prm] = cases{c, :};
  copy = data;
  [p, logp] = recGaussOracle(data, prm.mu, prm.sigma);
  got = bellDensityGate(data, prm);
  assert(size(got), [1, columns(data)]);
  assert(relErr(got, p) < tol, sprintf('case %d: density off by %g', c, relErr(got, p)));
  gotLog = bellDensityLnGate(data, prm);
  assert(relErr(gotLog, logp) < tol, sprintf('case %d: log density off by %g', c, relErr(gotLog, logp)));
  assert(isequal(data, copy));
end

% No columns: an empty row; a struct array is read at its first element.
assert(size(bellDensityGate(zeros(3, 0), struct('mu', [0 0 0], 'sigma', 1))), [1 0]);
assert(size(bellDensityLnGate(zeros(3, 0), struct('mu', [0 0 0], 'sigma', 1))), [1 0]);
two = struct('mu', {[0 0], [5 5]}, 'sigma', {1, 9});
assert(bellDensityGate([0; 0], two), 1 / (2 * pi), 1e-15);

% Usage texts and refused sizes.
expectError(@() bellDensityGate(1), ["bellDensityGate: bellDensityGate requires 2 input arguments.\n" ...
  "Usage: prob = bellDensityGate(data, gPrm)\n\t(Note that gPrm.sigma must be a scalar or vector! " ...
  "Full covariance is not supported yet.)"], 'exact');
expectError(@() bellDensityLnGate(), ["bellDensityLnGate: bellDensityLnGate requires 2 input arguments.\n" ...
  "Usage: logProb = bellDensityLnGate(data, gPrm)\n\t(Note that gPrm.sigma must be a scalar or vector! " ...
  "Full covariance is not supported yet.)"], 'exact');
for f = {@bellDensityGate, @bellDensityLnGate}
  fn = f{1};
  x = randn(3, 5);
  expectError(@() fn(x, struct('mu', [0 0 0], 'sigma', eye(3))), 'Full covariance matrix is not supported!');
  expectError(@() fn(x, struct('mu', [0 0 0], 'sigma', [1 2])), 'sigma must hold 1 value or 3 values');
  expectError(@() fn(x, struct('mu', [0 0], 'sigma', 1)), 'gPrm.mu must hold 3 values');
  expectError(@() fn(x, struct('mu', [0 0 0 0], 'sigma', 1)), 'gPrm.mu must hold 3 values');
  expectError(@() fn(x, struct('mu', [0 0 0])), 'sigma');
  expectError(@() fn(x, struct('sigma', 1)), 'mu');
  expectError(@() fn(x, struct('mu', {}, 'sigma', {})), 'gPrm');
  expectError(@() fn(x, struct('mu', {[0 0 0]}, 'sigma', {{1}})), 'sigma');
  expectError(@() fn(x, struct('mu', int16([0 0 0]), 'sigma', 1)), 'mu');
  expectError(@() fn(x, [1 2 3]), 'gPrm');
  expectError(@() fn(single(x), struct('mu', [0 0 0], 'sigma', 1)), 'data');
  expectError(@() fn(x + 1i, struct('mu', [0 0 0], 'sigma', 1)), 'data');
  expectError(@() fn(sparse(x), struct('mu', [0 0 0], 'sigma', 1)), 'data');
  expectError(@() fn({x}, struct('mu', [0 0 0], 'sigma', 1)), 'data');
end

% The log module shows mu and sigma (at most dim values of sigma).
out = recStdout("s.mu = [1 2.5 -3]; s.sigma = [2 0.125 4]; y = bellDensityLnGate([1; 2; 3], s);");
assert(out, "vec = 1 2.5 -3 \nvec = 2 0.125 4 \n");
out = recStdout("s.mu = [1 2 3]; s.sigma = 7; y = bellDensityLnGate([1; 2; 3], s);");
assert(out, "vec = 1 2 3 \nvec = 7 \n");
% They are shown before sigma's size is judged: a refused sigma still prints.
out = recStdout("s.mu = [1 2]; s.sigma = [4 0; 0 9]; try, bellDensityLnGate([1; 2], s); end");
assert(out, "vec = 1 2 \nvec = 4 0 \n");
out = recStdout("s.mu = [1 2 3]; s.sigma = [5 6]; try, bellDensityLnGate([1; 2; 3], s); end");
assert(out, "vec = 1 2 3 \nvec = 5 6 \n");
