% Tone synthesis modules: whole periods, lengths, silence, and a
% synthesised contour tracked back by contourTrackGate.
semitone = @(f) 69 + 12 * log2(f / 440);

% melodyToneGate: each note from floor(fs x cumulative duration) on.
assert(isequal(size(melodyToneGate([69 72], [0.25 0.25], 8000)), [4000 1]));
assert(isequal(melodyToneGate([69 72], [0.25 0.25], 8000.9), melodyToneGate([69 72], [0.25 0.25], 8000)));
% pitch 69 at 8000 Hz has 18-sample periods; the last that starts in the
% first note (at 3996) runs to 4013 and silence follows
y = melodyToneGate([69 0], [0.5 0.5], 8000);
assert(isequal(y, wholePeriods(8000, 18, 0:18:3996)));
% the second note starts at sample 4000 with its own period (72: 15 samples)
y = melodyToneGate([0 72], [0.5 0.5], 8000);
assert(isequal(y, wholePeriods(8000, 15, 4000:15:7985)));
% durations beyond the pitches are not read; zero durations give nothing
assert(isequal(melodyToneGate(69, [0.01 5], 8000), wholePeriods(80, 18, 0:18:54)));
assert(isequal(size(melodyToneGate([69 70], [0 0], 8000)), [0 1]));

% NaN and infinite pitches are rests in both modules: the notes after one
% sound as they do after a 0 (a finite pitch whose period does not fit, as
% the -50 below at 8000 Hz, still ends the tone).
notes = [69 0 72 64];
for rest = [NaN Inf -Inf]
  q = notes; q(2) = rest;
  want = melodyToneGate(notes, [0.1 0.1 0.1 0.1], 8000);
  assert(any(want(2401:end)) && isequal(melodyToneGate(q, [0.1 0.1 0.1 0.1], 8000), want), ...
         'melodyToneGate: %g as a rest', rest);
  want = contourToneGate(notes, 10, 8000);
  assert(any(want(2401:end)) && isequal(contourToneGate(q, 10, 8000), want), 'contourToneGate: %g as a rest', rest);
  assert(isnan(q(2)) || q(2) == rest, 'the caller''s pitches are unchanged');
end
y = melodyToneGate([69 -50 72], [0.1 0.1 0.1], 8000);
assert(any(y(1:800)) && !any(y(1601:end)), 'the note after a period too long is silent');

% contourToneGate: one pitch per 1/pitchRate seconds.
assert(isequal(size(contourToneGate(repmat(69, 1, 100), 100, 8000)), [8000 1]));
assert(isequal(size(contourToneGate(repmat(69, 1, 3), 7, 100)), [43 1]));   % 300 / 7 = 42.9 rounds up
p = repmat(69, 1, 10);
assert(isequal(contourToneGate(p, 100, 8000), wholePeriods(800, 18, 0:18:774)));
% frame 3 silent: the period from 234 runs to 251, silence up to 319
p(4) = 0;
assert(isequal(contourToneGate(p, 100, 8000), wholePeriods(800, 18, [0:18:234, 320:18:774])));
% NaN and Inf are silence, and the caller's contour is unchanged
q = p; q(4) = NaN;
assert(isequal(contourToneGate(q, 100, 8000), contourToneGate(p, 100, 8000)) && isnan(q(4)));
q(4) = -Inf;
assert(isequal(contourToneGate(q, 100, 8000), contourToneGate(p, 100, 8000)) && q(4) == -Inf);
assert(isequal(contourToneGate(NaN(1, 10), 100, 8000), zeros(800, 1)));
% more pitch values than samples per second still ends
assert(isequal(size(contourToneGate([0 20 0 0 20 0 0], 100, 50)), [4 1]));

% Round trip: a contour synthesised at 16 kHz, scaled to 16-bit integers
% and tracked, gives the pitch of the whole-sample period of each note.
fs = 16000;
notes = [60 66];
contour = [zeros(1, 30), repmat(notes(1), 1, 80), repmat(notes(2), 1, 80), zeros(1, 30)];
wave = round(contourToneGate(contour, 100, fs) / 0.8 * 20000);
period = round(fs ./ (440 * 2 .^ ((notes - 69) / 12)));
target = semitone(fs ./ period);
pitch = contourTrackGate(wave, fs, 16);
frameSec = numel(wave) / fs / numel(pitch);
t = ((1:numel(pitch)) - 0.5) * frameSec;     % frame centres in seconds
for k = 1:2
  inside = t > 0.3 + 0.8 * (k - 1) + 0.1 & t < 0.3 + 0.8 * k - 0.1;
  got = pitch(inside);
  assert(all(got > 0), 'note %d: unvoiced frames', k);
  assert(max(abs(got - target(k))) < 0.3, 'note %d: off by %.3f semitones', k, max(abs(got - target(k))));
end
