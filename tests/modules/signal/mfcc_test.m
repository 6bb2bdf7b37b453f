% cepstrumFeatureGate against an independent Octave computation, its
% shapes, and the checks of the mp structure.
rand('seed', 3); randn('seed', 3);
y = round(randn(1, 4000) * 2000 + 3000 * sin(2 * pi * 300 * (0:3999) / 8000));
mp = struct('frameSize', 256, 'overlap', 128, 'tbfNum', 20, 'cepsNum', 12, 'useEnergy', 1, 'useDelta', 1);

function p = with(p, varargin)
  for k = 1:2:numel(varargin), p.(varargin{k}) = varargin{k + 1}; end
end

variants = {
  {}, 'energy and deltas'
  {'useEnergy', 0, 'useDelta', 0}, 'cepstra alone'
  {'overlap', 0}, 'no overlap'
  {'frameSize', 512, 'overlap', 300}, 'frames of 512'
  {'frameSize', 64, 'overlap', 32, 'tbfNum', 16, 'cepsNum', 16}, 'short frames, bands within them'
  {'tbfNum', 5, 'cepsNum', 1}, 'few bands'
  {'tbfNum', 5, 'cepsNum', 13}, 'more coefficients than bands: the cosine sum for every m'
  {'tbfNum', 5, 'cepsNum', 45, 'useDelta', 0}, 'coefficients past 4 tbfNum, where the cosines repeat'
  {'cepsNum', 0}, 'log energies alone, with deltas'
};
for k = 1:rows(variants)
  p = with(mp, variants{k, 1}{:});
  got = cepstrumFeatureGate(y, 8000, p);
  want = mfccOracle(y, p);
  err = max(columnError(got, want));
  % single-precision spectra: the transforms differ by their rounding alone
  assert(err < 1e-5, '%s: error %g of the column scale', variants{k, 2}, err);
end

% 1000 samples, frames of 256 overlapping by 128: 8 frames, 26 rows
assert(isequal(size(cepstrumFeatureGate(y(1:1000), 8000, mp)), [26 8]));
assert(isequal(size(cepstrumFeatureGate([], 8000, mp)), [26 0]));
% cepsNum 0: the log energy row alone (with its delta row), or no row at all
p = with(mp, 'cepsNum', 0);
assert(isequal(size(cepstrumFeatureGate(y, 8000, p)), [2 32]));
assert(isequal(cepstrumFeatureGate(y, 8000, with(p, 'useDelta', 0)), ...
               cepstrumFeatureGate(y, 8000, with(mp, 'useDelta', 0))(13, :)));
assert(isequal(size(cepstrumFeatureGate(y, 8000, with(p, 'useEnergy', 0))), [0 32]));
assert(isequal(size(cepstrumFeatureGate(y, 8000, with(p, 'useEnergy', 0, 'useDelta', 0))), [0 32]));
% c_m past the band count T mirrors the first ones: cos(pi (2T - m)(j + 0.5) / T)
% = -cos(pi m (j + 0.5) / T), so c_(2T - m) = -c_m and c_T = 0
p = with(mp, 'tbfNum', 4, 'cepsNum', 7, 'useEnergy', 0, 'useDelta', 0);
g = cepstrumFeatureGate(y, 8000, p);
assert(max(max(abs(g(7:-1:5, :) + g(1:3, :)))) < 1e-12 * max(abs(g(:))));
assert(max(abs(g(4, :))) < 1e-12 * max(abs(g(:))));
% fs is not used; a column wave is the same wave
assert(isequal(cepstrumFeatureGate(y, 8000, mp), cepstrumFeatureGate(y', 16000, mp)));
% field values are truncated; extra fields and inputs are ignored
assert(isequal(cepstrumFeatureGate(y, 8000, with(mp, 'cepsNum', 12.9, 'other', 'x'), 5), ...
               cepstrumFeatureGate(y, 8000, mp)));

% Digital silence: -Inf log energies stay, and the NaN they bring into
% cepstra and deltas appears where the Octave computation has it.
s = [zeros(1, 1000), y(1:1000)];
got = cepstrumFeatureGate(s, 8000, mp);
want = mfccOracle(s, mp);
assert(isequal(isnan(got), isnan(want)) && any(isnan(got(:))));
assert(isequal(isinf(got), isinf(want)) && got(13, 1) == -Inf);
fin = isfinite(want);
assert(max(abs(got(fin) - want(fin))) < 1e-4 * max(abs(want(fin))));
% a constant row of features has the deltas 0.3a, 0.2a, 0 ..., -0.2a, -0.3a:
% the energy row of a constant-power wave (constant but for the first
% pre-emphasised sample)
p = with(mp, 'overlap', 0);
g = cepstrumFeatureGate(repmat([1000 -1000], 1, 1024), 8000, p);
a = g(13, 2);
assert(max(abs(g(26, :) - a * [0.3 0.2 0 0 0 0 -0.2 -0.3])) < 1e-3 * abs(a));

% Refused structures: fields to change, message part.
bad = {
  {'useDelta', 2}, 'Unsupported mp.useDelta!'
  {'useEnergy', 2}, 'mp.useEnergy must be 0 or 1'
  {'tbfNum', 21}, 'mp.tbfNum must be from 1 to 20'
  {'tbfNum', 0}, 'mp.tbfNum must be from 1 to 20'
  {'cepsNum', -1}, 'mp.cepsNum must be 0 or more'
  {'cepsNum', 2^27}, 'The feature matrix (mp.cepsNum + mp.useEnergy rows) is too large'
  {'frameSize', 200}, 'mp.frameSize must be a power of two'
  {'frameSize', 64}, 'mp.frameSize must be at least 108 for 20 bands'
  {'frameSize', 2^30}, 'mp.frameSize must be a power of two'
  {'overlap', 256}, 'overlap'
  {'overlap', -1}, 'overlap'
  {'cepsNum', []}, 'cepsNum'
  {'cepsNum', 'a'}, 'cepsNum'
  {'cepsNum', 1 + 2i}, 'cepsNum'
  {'tbfNum', NaN}, 'tbfNum'
};
for k = 1:rows(bad)
  expectError(@() cepstrumFeatureGate(y, 8000, with(mp, bad{k, 1}{:})), bad{k, 2});
end
expectError(@() cepstrumFeatureGate(y, 8000, rmfield(mp, 'useDelta')), 'Field not exist!');
expectError(@() cepstrumFeatureGate(y, 8000, 5), 'mp must be a non-empty structure');
expectError(@() cepstrumFeatureGate(y, 8000, struct('frameSize', {})), 'mp must be a non-empty structure');
expectError(@() cepstrumFeatureGate(y, 'fs', mp), 'fs');
expectError(@() cepstrumFeatureGate(y, 8000), 'Usage: mfcc = cepstrumFeatureGate(y, fs, mp)');
