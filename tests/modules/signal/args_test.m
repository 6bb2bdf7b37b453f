% Usage texts and refused inputs of the spectrum, synthesis and filter
% modules.
w = round(randn(1, 1000) * 1000);
usage = {
  @magnitudeSonogramGate, {w, 256, 128, 512}, sprintf('magnitudeSonogramGate requires 5 input arguments.\nUsage: absSpecgram = magnitudeSonogramGate(wave, frameSize, overlap, paddedSize, useHammingWin)\n\tpaddedSize must be equal to 2^n.')
  @frameSpectrumGate, {ones(8, 2)}, sprintf('frameSpectrumGate requires 2 input arguments.\nUsage: magSpec = frameSpectrumGate(frameMat, useHammingWin)\n\tThe length of a frame must be equal to 2^n.')
  @frameMagnitudeGate, {}, sprintf('frameMagnitudeGate requires 2 input arguments.\nUsage: magSpec = frameMagnitudeGate(frameMat, useHammingWin)\n\tThe length of a frame must be equal to 2^n.')
  @melodyToneGate, {69, 1}, 'melodyToneGate requires 3 input arguments: notePitch, noteDuration, fs.'
  @contourToneGate, {69, 100, 8000, 1}, 'contourToneGate requires 3 input arguments: pitch, pitchRate, fs.'
  @rateChangeGate, {w, 8000}, sprintf('rateChangeGate requires 3 input arguments.\nUsage: y2 = rateChangeGate(y1, fs1, fs2)')
  @linearRecurrenceGate, {1, 1}, 'Usage: out = linearRecurrenceGate(b, a, x)'
  @highBoostGate, {w, w}, 'highBoostGate requires one input arguments.'
  @reflectionGate, {w, 8000, 0.1}, 'Usage: out = reflectionGate(wave, fs, delay, gain)'
};
% (Octave drops the texts' closing newline)
for k = 1:rows(usage)
  expectError(@() usage{k, 1}(usage{k, 2}{:}), usage{k, 3});
end

% Refused values: call, message part, why.
refused = {
  @() magnitudeSonogramGate(w, 256, 128, 128, 1), 'Error: frameSize is larger than paddedSize', 'frame above the padded size'
  @() magnitudeSonogramGate(w, 256, 128, 384, 1), 'paddedSize must be a power of two', 'padded size not a power of two'
  @() magnitudeSonogramGate(w, 1, 0, 1, 1), 'paddedSize must be a power of two', 'padded size below 2'
  @() magnitudeSonogramGate(w, 256, 256, 512, 1), 'frameSize must be above overlap', 'no hop'
  @() magnitudeSonogramGate(w, 256, -1, 512, 1), 'overlap', 'negative overlap'
  @() magnitudeSonogramGate(w, -256, 0, 512, 1), 'frameSize must be at least 1', 'negative frame'
  @() magnitudeSonogramGate(w, 256, 0, 2^30, 1), 'paddedSize must be a power of two (2^n) from 2 to 16777216', 'absurd padding'
  @() magnitudeSonogramGate(1 + w * 1i, 256, 0, 512, 1), 'wave must be a real, full double array', 'complex wave'
  @() magnitudeSonogramGate(w, NaN, 0, 512, 1), 'frameSize', 'NaN size'
  @() frameSpectrumGate(ones(100, 3), 1), 'The length of a frame (the row count of frameMat) must be a power of two', 'frames of 100'
  @() frameMagnitudeGate(ones(1, 3), 1), 'must be a power of two', 'frames of 1'
  @() frameSpectrumGate([], 1), 'must be a power of two', 'no frames'
  @() frameSpectrumGate(ones(2, 2, 2), 1), 'frameMat must be a matrix', '3-D'
  @() frameSpectrumGate(ones(8, 2), 'a'), 'useHammingWin', 'text switch'
  @() melodyToneGate(69, 1, 0), 'fs must be a number from 1', 'fs below 1'
  @() melodyToneGate([69 70], 1, 8000), 'noteDuration must have at least 2 elements', 'durations shorter than pitches'
  @() melodyToneGate(69, -1, 8000), 'noteDuration must hold finite durations of 0 or more seconds', 'negative duration'
  @() melodyToneGate(69, NaN, 8000), 'finite durations', 'NaN duration'
  @() melodyToneGate(69, Inf, 8000), 'finite durations', 'infinite duration'
  @() melodyToneGate(69, 1e6, 8000), 'would be longer than 134217728 samples', 'output beyond an int'
  @() contourToneGate(69, 0, 8000), 'pitchRate must be a finite number above 0', 'zero rate'
  @() contourToneGate(69, -100, 8000), 'pitchRate must be a finite number above 0', 'negative rate'
  @() contourToneGate(69, NaN, 8000), 'pitchRate must be a finite number above 0', 'NaN rate'
  @() contourToneGate(69, Inf, 8000), 'pitchRate must be a finite number above 0', 'infinite rate'
  @() contourToneGate(69, 100, 0.5), 'fs must be a number from 1', 'fs below 1'
  @() contourToneGate(69, 1e-6, 8000), 'would be longer than 134217728 samples', 'output beyond an int'
  @() rateChangeGate(w, 0, 8000), 'fs1 must be a number from 1', 'fs1 below 1'
  @() rateChangeGate(w, 8000, -1), 'fs2 must be a number from 1', 'fs2 below 1'
  @() rateChangeGate(w, 1, 2^31 - 1), 'would be longer than 134217728 samples', 'output beyond an int'
  @() rateChangeGate(int16(w), 1, 2), 'y1 must be a real, full double array', 'int16 wave'
  @() linearRecurrenceGate(1, 1, ones(2, 2, 2)), 'x must be a matrix', '3-D signal'
  @() linearRecurrenceGate(sparse(1), 1, w), 'b must be a real, full double array', 'sparse b'
  @() highBoostGate(single(w)), 'x must be a real, full double array', 'single'
  @() reflectionGate(w, 8000, -0.1, 0.5), 'delay must be 0 or more seconds', 'negative delay'
  @() reflectionGate(w, 8000, NaN, 0.5), 'delay must be 0 or more seconds', 'NaN delay'
  @() reflectionGate(w, 0, 0.1, 0.5), 'fs must be a number from 1', 'fs below 1'
  @() reflectionGate(w, 8000, 0.1, []), 'gain must have at least 1 element', 'no gain'
};
for k = 1:rows(refused)
  try
    refused{k, 1}();
  catch err
    assert(~isempty(strfind(err.message, refused{k, 2})), '%s: got "%s"', refused{k, 3}, err.message);
    continue;
  end
  error('%s: no error', refused{k, 3});
end

% Empty inputs that are not refused.
assert(isequal(size(melodyToneGate([], [], 8000)), [0 1]));
assert(isequal(size(contourToneGate([], 100, 8000)), [0 1]));
assert(isequal(size(reflectionGate([], 8000, 0.1, 0.5)), [0 1]));
assert(isequal(size(highBoostGate(zeros(0, 3))), [0 3]));
assert(isequal(size(linearRecurrenceGate([], [], ones(3, 2))), [3 2]));
