% End-point modules: call forms, usage and wave-check texts, the epdParam
% structure, refused inputs and the volume threshold.
useAudioFixtures();

fs = 8000;
y = toneBurst(fs, 2, [0.5 1.2 300 8000], 20);
wave1 = sprintf('Input wave signals are not likely to be integers since all are within the range [-1 1]! Perhaps you should use wavReadInt.m instead?');
rangeMsg = 'The range of the given wave vector is too small! Perhaps it should be converted to integer format...';

% Usage texts, raised for a wrong input count.
usage = {
  @loudnessEdgeGate, {y}, sprintf('Usage: mfcc = loudnessEdgeGate(y, fs)\n\tmfcc = loudnessEdgeGate(y, fs, nbits, epdParam)')
  @loudnessSlopeEdgeGate, {y, fs, 16, [], 1}, sprintf('Usage: mfcc = loudnessSlopeEdgeGate(y, fs)\n\tmfcc = loudnessSlopeEdgeGate(y, fs, nbits, epdParam)')
  @loudnessEdgeAltGate, {y, fs, 16}, sprintf('loudnessEdgeAltGate requires 2 input arguments.\nUsage: epIndex = loudnessEdgeAltGate(wave, fs)')
  @loudnessCrossingEdgeGate, {y, fs}, sprintf('loudnessCrossingEdgeGate requires 3 input arguments.\nUsage: ep = loudnessCrossingEdgeGate(wave, fs)')
  @utteranceBoundsGate, {y, fs}, sprintf('utteranceBoundsGate requires 3 input arguments.\nUsage: [startIndex, endIndex] = utteranceBoundsGate(wave, fs, nbits)')
  @handsetSpeechEdgeGate, {y}, sprintf('handsetSpeechEdgeGate requires 3 input arguments.\nUsage: [startIndex, endIndex] = handsetSpeechEdgeGate(wave, fs, nbits)')
  @loudnessCutoffGate, {}, sprintf('loudnessCutoffGate requires 1 input arguments.\nUsage: loudnessCutoffGate volume')
};
for k = 1:rows(usage)
  expectError(@() usage{k, 1}(usage{k, 2}{:}), usage{k, 3});
end

% 2, 3 or 4 inputs; the third is ignored, [] as epdParam means the defaults.
[s, f] = loudnessEdgeGate(y, fs);
[s3, f3] = loudnessEdgeGate(y, fs, 'ignored');
[s4, f4] = loudnessEdgeGate(y, fs, 16, []);
assert(isequal(s, s3, s4) && isequal(f, f3, f4));
% Inputs that are never read: the third of the crossing and sentence modules.
assert(isequal(size(loudnessCrossingEdgeGate(y, fs, {})), [1 2]));
assert(isequal(utteranceBoundsGate(y, fs, 'x'), utteranceBoundsGate(y, fs, 16)));

% Wave checks: largest sample exactly 1 is refused by the volume modules
% even with a smallest of -30000; the range check passes it; 0, 1, 2 is
% refused by the range check.
w = [-30000 zeros(1, 3000) 1];
expectError(@() loudnessEdgeGate(w, fs), wave1);
expectError(@() loudnessSlopeEdgeGate(w, fs), wave1);
expectError(@() loudnessCrossingEdgeGate(w, fs, 16), wave1);
loudnessEdgeAltGate(w, fs);
expectError(@() loudnessEdgeAltGate([0 1 2 zeros(1, 3000)], fs), rangeMsg);

% epdParam: every field lands in its own member. A hop of 100 samples
% (frameSize 200, overlap 100) gives frame indices that count hops.
prm = struct('frameSize', 200, 'overlap', 100, 'volRatio', 5, 'vhRatio', 10, 'diffOrder', 4, ...
             'volWeight', 0.5, 'extendNum', 1, 'minSegment', 0.05, 'maxSilBetweenWord', 0.7, ...
             'minLastWordDuration', 0.1);
[s, f] = loudnessEdgeGate(y, fs, 16, prm);
assert(abs((f(1) - 1) * 100 - 0.5 * fs) <= 200 && abs((f(2) - 1) * 100 + 199 - 1.2 * fs) <= 200);
assert(isequal(s, (f - 1) * 100 + 100));
% ... and volRatio reaches epdByVol (a huge ratio puts the threshold at the
% low volume quantile, so the noise counts as speech too).
prm.volRatio = 1e6;
[~, f] = loudnessEdgeGate(y, fs, 16, prm);
assert(f(1) < 0.4 * fs / 100);

% Refused epdParam: fields to change, message part.
good = prm; good.volRatio = 10;
bad = {
  {'frameSize', 100}, 'above overlap'
  {'overlap', -1}, 'overlap'
  {'volRatio', 0}, 'volRatio must not be 0'
  {'vhRatio', 0.5}, 'vhRatio must not be 0'
  {'minSegment', []}, 'minSegment'
  {'minSegment', 'a'}, 'minSegment'
  {'maxSilBetweenWord', NaN}, 'maxSilBetweenWord'
  {'diffOrder', {4}}, 'diffOrder'
};
for k = 1:rows(bad)
  p = good;
  change = bad{k, 1};
  for c = 1:2:numel(change), p.(change{c}) = change{c + 1}; end
  expectError(@() loudnessEdgeGate(y, fs, 16, p), bad{k, 2});
  expectError(@() loudnessSlopeEdgeGate(y, fs, 16, p), bad{k, 2});
end
expectError(@() loudnessEdgeGate(y, fs, 16, rmfield(good, 'minLastWordDuration')), 'Field not exist!');
expectError(@() loudnessEdgeGate(y, fs, 16, struct('a', {})), 'epdParam must be a non-empty structure');
p = good; p.diffOrder = 7;
expectError(@() loudnessSlopeEdgeGate(y, fs, 16, p), 'Unsupported order!');
loudnessEdgeGate(y, fs, 16, p);                      % diffOrder is not used by volume alone
% fs so small that the default frame (fs / 62.5) is 0
expectError(@() loudnessEdgeGate(y, 62, 16), 'fs is too small');
loudnessEdgeGate(y, 63, 16);
loudnessEdgeGate(y, 62, 16, good);
% Empty and non-double waves
for fn = {@loudnessEdgeGate, @loudnessSlopeEdgeGate, @loudnessEdgeAltGate}
  expectError(@() fn{1}([], fs), 'must have at least 1 element');
  expectError(@() fn{1}(int16(y), fs), 'must be a real, full double array');
end
for fn = {@loudnessCrossingEdgeGate, @utteranceBoundsGate, @handsetSpeechEdgeGate}
  expectError(@() fn{1}([], fs, 16), 'wave must have at least 1 element');
  expectError(@() fn{1}(single(y), fs, 16), 'wave must be a real, full double array');
  expectError(@() fn{1}(y, 0, 16), 'fs');
end

% The caller's wave is unchanged (the sentence detector removes the mean
% and the handset detector scales the samples of their own copies).
copy = y + 100;
w = copy;
utteranceBoundsGate(w, fs, 16);
handsetSpeechEdgeGate(w, fs, 16);
assert(isequal(w, copy));

% Volume threshold: the first five volumes, divisor 4, within 128 .. 2560.
cases = {
  [100 100 100 100 100], 512     % (500 + 2) / 4 = 125 is below 128
  [1000 1000 1000 1000 1000], 1250
  [200 200 200 200 200], 250
  [1000 1000 1000 1000 1000 99999], 1250
  [600 600], 300                 % fewer than five: the values there are
  3000, 750
  [1000.4 999.6 1000 1000 1000.5], 1250
};
for k = 1:rows(cases)
  assert(loudnessCutoffGate(cases{k, 1}) == cases{k, 2}, 'case %d', k);
end
expectError(@() loudnessCutoffGate([]), 'volume must have at least 1 element');
expectError(@() loudnessCutoffGate(int16([1 2])), 'volume must be a real, full double array');
