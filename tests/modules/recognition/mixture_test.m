% mixtureScoreGate against a direct evaluation of the mixture.
rand('seed', 2); randn('seed', 2);
relErr = @(a, b) max(abs(a(:) - b(:)) ./ max(abs(b(:)), realmin));

data = randn(3, 120) * 2;
oneVar = struct('mu', {randn(3, 1), randn(1, 3) + 2, randn(3, 1) - 2}, ...
                'sigma', {0.7, 1.9, 3.2}, 'w', {0.2, 0.5, 0.3});
perDim = struct('mu', {randn(3, 1), randn(3, 1) + 1}, ...
                'sigma', {[0.5 1 2], [3; 0.25; 1]}, 'w', {0.6, 0.4});
mixed = struct('mu', {randn(3, 1), randn(3, 1) + 1, [0 0 0]}, ...
               'sigma', {[0.5 1 2], 1.5, [1 1 4]}, 'w', {0.3, 0.3, 0.4});
zeroWeight = struct('mu', {[0 0 0], [1 1 1]}, 'sigma', {1, 2}, 'w', {0, 1});
models = {oneVar, perDim, mixed, zeroWeight};
for m = 1:numel(models)
  gmm = models{m};
  copy = data;
  [logRef, mixRef] = recMixtureOracle(data, gmm);
  [printed, logProb, mixProb] = evalc('[logProb, mixProb] = mixtureScoreGate(data, gmm);');
  assert(size(logProb), [1, columns(data)]);
  assert(size(mixProb), [columns(gmm), columns(data)]);
  assert(relErr(logProb, logRef) < 1e-12, sprintf('model %d: logProb off by %g', m, relErr(logProb, logRef)));
  assert(relErr(mixProb, mixRef) < 1e-12, sprintf('model %d: mixProb off by %g', m, relErr(mixProb, mixRef)));
  assert(isequal(data, copy));
  % One output: the same log likelihood, the same printed model.
  [printed1, logProb1] = evalc('logProb1 = mixtureScoreGate(data, gmm);');
  assert(isequal(logProb1, logProb));
  assert(strcmp(printed1, printed));
end

% The printed model and trace lines; the type follows the last mixture's sigma.
gmm = struct('mu', {[1 2], [-0.5 4e-3]}, 'sigma', {[2 3], 0.25}, 'w', {0.25, 0.75});
printed = evalc('mixtureScoreGate([0; 1], gmm);');
expected = ["<comment>\nConverted from MATLAB\n<version>\n0.0.0\n<gmmType>\n1\n" ...
  "<name>\nThis is the name of the GMM\n<dim>\n2\n<mixNum>\n2\n" ...
  "<mean>\n1.000000e+00 2.000000e+00 \n-5.000000e-01 4.000000e-03 \n" ...
  "<covariance>\n2.000000e+00 2.500000e-01 \n<weight>\n2.500000e-01 7.500000e-01 \n" ...
  "<gConst>\n0.000000e+00 0.000000e+00 \nHere0\nHere1\nHere2\n"];
assert(printed, expected);
gmm(2).sigma = [1 1];
printed = evalc('mixtureScoreGate([0; 1], gmm);');
assert(!isempty(strfind(printed, "<gmmType>\n2\n")));

% One dimension: a one-element sigma is the shared variance.
[logProb, mixProb] = mixtureScoreGate([0 1 2], struct('mu', {0, 2}, 'sigma', {1, 4}, 'w', {0.5, 0.5}));
x = [0 1 2];
ref = log(0.5 * exp(-x .^ 2 / 2) / sqrt(2 * pi) + 0.5 * exp(-(x - 2) .^ 2 / 8) / sqrt(8 * pi));
assert(relErr(logProb, ref) < 1e-12);

% The mixtures are the elements of the array in any orientation: a column,
% a row and a 2 x 2 array of the same four mixtures give the same result.
four = struct('mu', {[0; 1], [10; -2], [3; 3], [-2; 0.5]}, 'sigma', {1, [1 4], 2, 0.5}, ...
              'w', {0.1, 0.2, 0.3, 0.4});
points = [0 10 3 -2 1; 1 -2 3 0.5 0];
[logRow, mixRow] = recMixtureOracle(points, four);
for shaped = {four, four', reshape(four, 2, 2)}
  gmm = shaped{1};
  [~, logProb, mixProb] = evalc('[logProb, mixProb] = mixtureScoreGate(points, gmm);');
  what = mat2str(size(gmm));
  assert(isequal(size(mixProb), [4, columns(points)]), what);
  assert(relErr(logProb, logRow) < 1e-12, '%s: logProb', what);
  assert(relErr(mixProb, mixRow) < 1e-12, '%s: mixProb', what);
end
% two mixtures in a column, by hand: each point sits on one mean, the other
% is 10 away
[~, logProb] = evalc('logProb = mixtureScoreGate([0 10], struct(''mu'', {0; 10}, ''sigma'', {1; 1}, ''w'', {0.5; 0.5}));');
assert(relErr(logProb, log(0.5 * (1 + exp(-50)) / sqrt(2 * pi)) * [1 1]) < 1e-12);

% No data columns.
[logProb, mixProb] = mixtureScoreGate(zeros(3, 0), oneVar);
assert(size(logProb), [1 0]);
assert(size(mixProb), [3 0]);

% Refused input.
expectError(@() mixtureScoreGate(data), ["mixtureScoreGate: mixtureScoreGate requires 2 input arguments.\n" ...
  "Usage: logProb = mixtureScoreGate(data, gmmParam)"], 'exact');
bad = oneVar; bad(2).sigma = [1 2];
expectError(@() mixtureScoreGate(data, bad), 'mixtureScoreGate: Unknown covariance type!', 'exact');
bad = oneVar; bad(3).sigma = [1 2 3 4];
expectError(@() mixtureScoreGate(data, bad), 'mixtureScoreGate: Unknown covariance type!', 'exact');
bad = oneVar; bad(3).sigma = eye(3);
expectError(@() mixtureScoreGate(data, bad), 'Full covariance matrix is not supported!');
bad = oneVar; bad(2).mu = [1 2];
expectError(@() mixtureScoreGate(data, bad), 'gmmParam(2).mu must hold 3 values');
bad = oneVar; bad(3).mu = [1 2 3 4];
expectError(@() mixtureScoreGate(data, bad), 'gmmParam(3).mu must hold 3 values');
bad = oneVar; bad(3).w = [];
expectError(@() mixtureScoreGate(data, bad), "field 'w'");
bad = oneVar; bad(1).sigma = 'a';
expectError(@() mixtureScoreGate(data, bad), "field 'sigma'");
expectError(@() mixtureScoreGate(data, rmfield(oneVar, 'w')), "field 'w'");
expectError(@() mixtureScoreGate(data, oneVar([])), 'gmmParam');
expectError(@() mixtureScoreGate(data, {oneVar}), 'gmmParam');
expectError(@() mixtureScoreGate(single(data), oneVar), 'data');
expectError(@() mixtureScoreGate(data * 1i, oneVar), 'data');
expectError(@() mixtureScoreGate(int16(data), oneVar), 'data');
