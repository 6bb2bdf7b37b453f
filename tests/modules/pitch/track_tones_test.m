% contourTrackGate on synthetic tones: known pitch, lag and silence.

semitone = @(f) 12 * log2(f / 440) + 69;

% 200 Hz at 8 kHz, 16 bits: 55.35 semitones on voiced frames, lag 40.
fs = 8000;
y = round(10000 * sin(2 * pi * 200 * (0:fs - 1) / fs));
[pitch, clarity, pfMat, lag] = contourTrackGate(y, fs, 16);
frames = fix(numel(y) / 256);
assert(isequal(size(pitch), [1 frames]) && isequal(size(clarity), [1 frames]));
assert(isequal(size(pfMat), [128 frames]) && isequal(size(lag), [1 frames]));
voiced = pitch > 0;
assert(mean(voiced) > 0.8, 'too few voiced frames: %d of %d', sum(voiced), frames);
assert(all(abs(pitch(voiced) - 55.35) < 0.005));
assert(all(lag(voiced) == 40));
% ACF method 1 sums n - lag pairs: a pure tone peaks near (256 - 40) / 256
assert(all(abs(clarity(voiced) - 216 / 256) < 0.01));

% Tones of known semitone values within 0.1 semitone, as one-second bursts
% in silence (a tone of constant volume over the whole wave has no frame
% above the volume gate's threshold). Their periods are whole lags: the
% tracker resolves pitch to whole lags, and the ACF's taper (n - lag
% pairs) pulls long lags down by up to half a lag.
lagsByRate = {8000, [16 20 25 32 40 50]; 16000, [20 25 32 40 64 80]};
for r = 1:rows(lagsByRate)
  fs = lagsByRate{r, 1};
  for lagSamples = lagsByRate{r, 2}
    f = fs / lagSamples;
    target = semitone(f);
    y = toneBurst(fs, 1.5, [0.25 1.25 f 8000]);
    pitch = contourTrackGate(y, fs, 16);
    voiced = pitch(pitch > 0);
    frameSec = 1.5 / numel(pitch);
    assert(numel(voiced) >= 0.9 / frameSec, 'fs %d, %g Hz: too few voiced frames', fs, f);
    err = max(abs(voiced - target));
    assert(err < 0.1, 'fs %d, %g Hz (%.2f semitones): off by %.3f', fs, f, target, err);
  end
end

% A burst of 320 Hz in silence: 0 on frames that do not touch it, the
% tone's pitch on frames inside it. At 8 kHz the candidates are local
% maxima, so silent frames have none and their lag is -1 (at 16 kHz every
% lag is a candidate).
for fs = [8000 16000]
  y = toneBurst(fs, 2, [0.7 1.3 320 12000]);
  [pitch, clarity, pfMat, lag] = contourTrackGate(y, fs, 16);
  if fs == 8000, frameSize = 256; hop = 256; else frameSize = 640; hop = 160; end
  startSample = (0:numel(pitch) - 1) * hop;
  before = startSample + frameSize <= 0.7 * fs;
  after = startSample >= 1.3 * fs;
  inside = startSample >= 0.7 * fs & startSample + frameSize <= 1.3 * fs;
  assert(all(pitch(before) == 0) && all(pitch(after) == 0), 'fs %d: pitch outside the burst', fs);
  assert(all(abs(pitch(inside) - semitone(320)) < 0.1), 'fs %d: pitch inside the burst', fs);
  assert(all(lag(inside) == fs / 320), 'fs %d: lag inside the burst', fs);
  if fs == 8000
    assert(all(lag(before) == -1) && all(lag(after) == -1));
  end
end

% With every lag a candidate (the 16 kHz defaults) the ACF of a low pure
% sine is larger near the shortest lag than at its period: the tone is
% reported at the top of the second pass's band (lag 8, 95.21). Local
% maxima as candidates, a second harmonic, or a higher tone are tracked.
local = trackParam(16000); local.dpUseLocalOptim = 1;
% bursts (one row per harmonic), ptParam ({} for the defaults), pitch, tolerance
cases = {
  [0.5 1.5 110 10000],                      {},      95.21,              0.005
  [0.5 1.5 111.2 10000],                    {},      95.21,              0.005
  [0.5 1.5 111.8 10000],                    {},      semitone(111.8),    0.3
  [0.5 1.5 110 10000],                      {local}, semitone(110),      0.2
  [0.5 1.5 110 8000; 0.5 1.5 220 4000],     {},      semitone(110),      0.1
};
for k = 1:rows(cases)
  [bursts, extra, want, tol] = cases{k, :};
  pitch = contourTrackGate(toneBurst(16000, 2, bursts), 16000, 16, extra{:});
  voiced = pitch(pitch > 0);
  assert(numel(voiced) >= 90 && all(abs(voiced - want) < tol), ...
         'tone case %d: %s, want %.2f', k, mat2str(unique(round(100 * voiced) / 100)), want);
end

% The lag of a frame is the one the path search chose: the volume and
% clarity gates and the median filter set pitch to 0 but keep it. It is -1
% for a frame without candidates (silence at 8 kHz) and for a last frame
% whose predecessor has none.
y = toneBurst(16000, 2, [0.5 1.0 200 10000; 1.2 1.5 300 1500], 30);
prm = trackParam(16000);
prm.useVolThreshold = 0; prm.useClarityThreshold = 0; prm.medianFilterOrder = 0;
[free, ~, ~, lag] = contourTrackGate(y, 16000, 16, prm);
assert(all(free > 0) && max(abs(free - semitone(16000 ./ lag))) < 1e-9);
for gates = [1 0 0; 0 1 0; 0 0 5; 1 1 5]'   % volume gate, clarity gate, median order
  prm.useVolThreshold = gates(1); prm.useClarityThreshold = gates(2); prm.medianFilterOrder = gates(3);
  [pitch, ~, ~, gatedLag] = contourTrackGate(y, 16000, 16, prm);
  assert(isequal(gatedLag, lag), 'gates %s changed the lag', mat2str(gates'));
  if any(gates(1:2)), assert(sum(pitch == 0) > 10, 'the gates silenced no frame'); end
end
prm = trackParam(8000); prm.useVolThreshold = 0;
tone = round(10000 * sin(2 * pi * 200 * (0:255) / 8000));
[~, ~, ~, lag] = contourTrackGate([zeros(1, 512) tone zeros(1, 512)], 8000, 16, prm);
assert(isequal(lag, [-1 -1 40 -1 -1]));
[~, ~, ~, lag] = contourTrackGate([zeros(1, 1024) tone], 8000, 16, prm);
assert(isequal(lag, [-1 -1 -1 -1 -1]));

% The pitch-function matrix is the normalised ACF of each frame when the
% clarity weighting is off: checked against periodicityTableGate (which
% removes the exact mean of each frame, the tracker the truncated integer
% mean, hence the small tolerance).
prm = struct('frameSize', 640, 'overlap', 480, 'pfLen', 320, 'pfType', 1, 'pfWeight', 1, ...
             'indexDiffWeight', 6, 'dpMethod', 1, 'dpPosDiffOrder', 2, 'dpUseLocalOptim', 0, ...
             'minPitch', 30, 'maxPitch', 84, 'pitchRangeMax', 24, 'pitchDiffMax', 5, ...
             'useVolThreshold', 1, 'useClarityThreshold', 1, 'cutLeadingTrailingZero', 0, ...
             'medianFilterOrder', 5, 'clarityRatio', 0.6, 'pfWeightedByClarity', 0, 'useParabolicFit', 0);
[~, ~, pfMat] = contourTrackGate(y, fs, 16, prm);
table = periodicityTableGate(y, 640, 480, 320, 1, 1);
want = 1048576 * table / max(abs(table(:)));
assert(max(abs(pfMat(:) - want(:))) < 2e-5 * 1048576);

% Cutting leading and trailing zeros: outputs 1 and 2 shrink to n, 3 and 4
% keep one column per frame, and output 2 holds the clarity of frames 1..n.
prm.cutLeadingTrailingZero = 1;
[pitch, clarity, pfMat, lag] = contourTrackGate(y, fs, 16, prm);
frames = fix((numel(y) - 480) / 160);
prm.cutLeadingTrailingZero = 0;
[fullPitch, fullClarity] = contourTrackGate(y, fs, 16, prm);
first = find(fullPitch, 1); last = find(fullPitch, 1, 'last');
assert(isequal(pitch, fullPitch(first:last)));
assert(isequal(clarity, fullClarity(1:last - first + 1)));
assert(numel(pitch) < frames && columns(pfMat) == frames && numel(lag) == frames);

% A wave shorter than one frame gives empty outputs; one whole frame has
% no candidate path (pitch 0, lag -1).
[pitch, clarity, pfMat, lag] = contourTrackGate([5 -5 5], 16000, 16);
assert(isequal(size(pitch), [1 0]) && isequal(size(pfMat), [320 0]) && isequal(size(lag), [1 0]));
[pitch, ~, ~, lag] = contourTrackGate(round(1000 * sin(2 * pi * 200 * (0:639) / 16000)), 16000, 16);
assert(isequal(pitch, 0) && isequal(lag, -1));
