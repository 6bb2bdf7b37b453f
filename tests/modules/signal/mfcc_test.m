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
};
for k = 1:rows(variants)
  p = with(mp, variants{k, 1}{:});
  got = cepstrumFeatureGate(y, 8000, p);
  want = mfccOracle(y, p);
  err = max(columnError(got, want));
  assert(err < 1e-4, '%s: error %g of the column scale', variants{k, 2}, err);
end

% 1000 samples, frames of 256 overlapping by 128: 8 frames, 26 rows
assert(isequal(size(cepstrumFeatureGate(y(1:1000), 8000, mp)), [26 8]));
assert(isequal(size(cepstrumFeatureGate([], 8000, mp)), [26 0]));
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
  {'cepsNum', 0}, 'mp.cepsNum must be from 1 to mp.tbfNum'
  {'cepsNum', 21}, 'mp.cepsNum must be from 1 to mp.tbfNum'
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
