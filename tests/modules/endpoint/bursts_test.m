% End-point modules on integer tone bursts in low noise at known places.
useAudioFixtures();

for fs = [8000 16000]
  % Two bursts in a hiss of about -52 dB (noise with more zero crossings
  % than the tones, as the handset detector expects), and the same bursts
  % in a noise of about one step (mostly 0, a few +-1), quieter in zero
  % crossings than the tones, as the zero-crossing widening expects.
  bursts = [0.8 1.6 300 8000; 2.0 2.4 500 6000];
  y = toneBurst(fs, 3, bursts, 20, 2);
  quiet = toneBurst(fs, 3, bursts, 0.3, 2);
  s0 = round(bursts(1, 1) * fs);            % first burst sample, 0-based
  s1 = round(bursts(end, 2) * fs) - 1;      % last burst sample, 0-based
  % Frame holding a sample (0-based) for a frame size and hop.
  frameOf = @(s, hop) floor(s / hop);

  % Volume detectors: first and last frame within one frame.
  frameSize = fix(fs / 62.5);
  for fn = {@loudnessEdgeGate, @loudnessSlopeEdgeGate}
    [samples, frames] = fn{1}(y, fs);
    assert(abs(frames(1) - 1 - frameOf(s0, frameSize)) <= 1, '%s fs %d: first frame', func2str(fn{1}), fs);
    assert(abs(frames(2) - 1 - frameOf(s1, frameSize)) <= 1, '%s fs %d: last frame', func2str(fn{1}), fs);
    % the samples are the centres of those frames, 1-based
    assert(isequal(samples, (frames - 1) * frameSize + frameSize / 2));
  end

  % Two thresholds, frames of 512 with hop 320: every boundary of both
  % bursts, the frame holding it within one frame.
  ep = loudnessEdgeAltGate(y, fs) - 1;
  assert(numel(ep) == 4, 'fs %d: %d end points', fs, numel(ep));
  edges = round([bursts(1, 1), bursts(1, 2), bursts(2, 1), bursts(2, 2)] * fs) - [0 1 0 1];
  for k = 1:4
    assert(ep(k) * 320 <= edges(k) + 320 && edges(k) <= ep(k) * 320 + 511 + 320, ...
           'fs %d: end point %d at frame %d, boundary sample %d', fs, k, ep(k), edges(k));
  end

  % Volume and zero crossings, frames of 320 with hop 80, centres reported:
  % within two frames.
  ep = loudnessCrossingEdgeGate(quiet, fs, 16) - 1;
  first = (ep(1) - 159) / 80; last = (ep(2) - 159) / 80;
  assert(first <= frameOf(s0, 80) + 2 && first + 4 >= frameOf(s0, 80) - 2, 'fs %d: zcr first %d', fs, first);
  assert(last <= frameOf(s1, 80) + 2 && last + 4 >= frameOf(s1, 80) - 2, 'fs %d: zcr last %d', fs, last);

  % Sentence end points within 20 ms.
  for w = {y, quiet}
    ep = utteranceBoundsGate(w{1}, fs, 16) - 1;
    assert(all(abs(ep - [s0 s1]) <= 0.02 * fs), 'fs %d: sentence %s', fs, mat2str(ep));
  end

  % Handset: three hops of 128 before the first active frame and four after
  % the last; the active frames are those that hold the bursts (one hop).
  ep = handsetSpeechEdgeGate(y, fs, 16);
  assert(abs(ep(1) - (s0 - 3 * 128)) <= 128 && abs(ep(2) - (s1 + 4 * 128)) <= 128, ...
         'fs %d: handset %s', fs, mat2str(ep));
end

% Many bursts: every end point is returned, beyond twenty.
fs = 8000;
bursts = [(0:11)' * 0.5 + 0.2, (0:11)' * 0.5 + 0.45, repmat([400 8000], 12, 1)];
ep = loudnessEdgeAltGate(toneBurst(fs, 6.2, bursts, 20), fs);
assert(numel(ep) == 24 && all(diff(ep) > 0));

% No segment: silence with one click, and waves too short for one frame.
fs = 8000;
click = zeros(1, 2 * fs); click(5000) = 2;
[samples, frames] = loudnessEdgeGate(click, fs);
assert(isequal(size(samples), [1 0]) && isequal(size(frames), [1 0]));
[samples, frames] = loudnessSlopeEdgeGate(click, fs);
assert(isequal(size(samples), [1 0]) && isequal(size(frames), [1 0]));
short = [100 -100 50];
[samples, frames] = loudnessEdgeGate(short, fs);
assert(isequal(size(samples), [1 0]) && isequal(size(frames), [1 0]));
assert(isequal(size(loudnessSlopeEdgeGate(short, fs)), [1 0]));
assert(isequal(size(loudnessEdgeAltGate(short, fs)), [1 0]));
assert(isequal(size(loudnessCrossingEdgeGate(short, fs, 16)), [1 0]));
assert(isequal(size(utteranceBoundsGate(short, fs, 16)), [1 0]));
assert(isequal(size(utteranceBoundsGate(zeros(1, fs), fs, 16)), [1 0]));
assert(isequal(handsetSpeechEdgeGate(short, fs, 16), [-1 -1]));
assert(isequal(handsetSpeechEdgeGate(zeros(1, fs), fs, 16), [-1 -1]));
