% contourTrackGate: call forms, the wave check, the parameter structure and
% refused parameters.

fs = 8000;
y = toneBurst(fs, 1, [0.2 0.8 250 9000]);
usage = sprintf('Format error!\nUsage 1: out = contourTrackGate(wave, fs, nbits)\nUsage 2: out = contourTrackGate(wave, fs, nbits, ptParam)');
expectError(@() contourTrackGate(y, fs), usage);
expectError(@() contourTrackGate(y, fs, 16, trackParam(fs), 1), usage);

% The defaults and a structure holding them give the same contour.
ref = contourTrackGate(y, fs, 16);
assert(isequal(contourTrackGate(y, fs, 16, trackParam(fs)), ref));
assert(isequal(contourTrackGate(y, fs, 16, []), ref));
% Up to four outputs; one is always handed back.
[a, b, c, d] = contourTrackGate(y, fs, 16);
assert(isequal(a, ref) && numel(b) == numel(a) && columns(c) == numel(d));

% Integer samples only: all within [-1, 1] is refused, one sample beyond passes.
notInt = 'Error: The input wave should be transformed into integers in the range [-128, 127] or [-32768, 32767].';
expectError(@() contourTrackGate(y / 32768, fs, 16), notInt);
expectError(@() contourTrackGate([zeros(1, 300) NaN], fs, 16), notInt);
contourTrackGate([zeros(1, 300) 2], fs, 16);
contourTrackGate([zeros(1, 300) -2], fs, 16);

% Field rules: the last field missing is refused; int fields truncate
% toward zero (frameSize 256.9 frames like 256).
prm = rmfield(trackParam(fs), 'useParabolicFit');
expectError(@() contourTrackGate(y, fs, 16, prm), 'Field not exist!');
prm = trackParam(fs);
prm.frameSize = 256.9; prm.medianFilterOrder = 5.9; prm.cutLeadingTrailingZero = -0.9;
assert(isequal(contourTrackGate(y, fs, 16, prm), ref));
prm = trackParam(fs); prm.cutLeadingTrailingZero = 1.9;
assert(numel(contourTrackGate(y, fs, 16, prm)) < numel(ref));

% Refused before the tracker runs: fields to change, message part.
bad = {
  {'frameSize', 100, 'overlap', 100}, 'above overlap'
  {'overlap', 256}, 'overlap'
  {'overlap', -1}, 'overlap'
  {'pfType', 2}, 'pfType must be 0 (AMDF) or 1 (ACF)'
  {'pfType', -1}, 'pfType must be 0 (AMDF) or 1 (ACF)'
  {'pfLen', 0}, 'pfLen must be from 1 to frameSize'
  {'pfType', 0, 'pfLen', 300}, 'pfLen must be from 1 to frameSize'
  {'pfLen', 2e9}, 'pfLen must be from 1 to frameSize'
  {'minPitch', 0}, 'minPitch must be above 0'
  {'minPitch', -5}, 'minPitch must be above 0'
  {'maxPitch', 30}, 'maxPitch must be above'
  {'maxPitch', NaN}, 'maxPitch'
  {'frameSize', []}, 'frameSize'
  {'frameSize', 'abc'}, 'frameSize'
  {'pfWeight', {1}}, 'pfWeight'
  {'pfWeight', int16(1)}, 'pfWeight'
  {'dpMethod', 1e20}, 'dpMethod'
};
for k = 1:rows(bad)
  prm = trackParam(fs);
  change = bad{k, 1};
  for f = 1:2:numel(change), prm.(change{f}) = change{f + 1}; end
  expectError(@() contourTrackGate(y, fs, 16, prm), bad{k, 2});
end
expectError(@() contourTrackGate(y, 0, 16), 'fs');
expectError(@() contourTrackGate(y, -8000, 16), 'fs');
expectError(@() contourTrackGate(y, 40, 16), 'fs is too small for the volume gate');
expectError(@() contourTrackGate(int16(y), fs, 16), 'wave must be a real, full double array');
expectError(@() contourTrackGate(single(y), fs, 16), 'wave must be a real, full double array');
expectError(@() contourTrackGate([], fs, 16), 'wave');
expectError(@() contourTrackGate(y, fs, 16, struct('a', {})), 'ptParam must be a non-empty structure');
expectError(@() contourTrackGate(y, fs, 16, 5), 'ptParam');

% Samples so large that a frame's ACF sums would leave 64 bits are refused
% (without the volume gate, which refuses them by itself); the AMDF sums of
% the same wave stay exact.
prm = trackParam(fs); prm.useVolThreshold = 0;
big = round(y / max(abs(y)) * 2e9);
expectError(@() contourTrackGate(big, fs, 16, prm), 'wave values are too large for exact integer sums');
contourTrackGate(round(y / max(abs(y)) * 1e8), fs, 16, prm);
prm.pfType = 0;
contourTrackGate(big, fs, 16, prm);

% The caller's wave is unchanged.
copy = y;
contourTrackGate(y, fs, 16);
assert(isequal(copy, y));
