% contourTrackGate against Praat's autocorrelation pitch on espeak-ng
% speech: on frames that both call voiced, the share within one semitone.

sentences = {
  'en-us',    50, 'The quick brown fox jumps over the lazy dog.'
  'en-us+f3', 70, 'She sells sea shells by the sea shore, every summer.'
  'en+m3',    30, 'Numbers like seven, eleven and twenty nine are easy.'
  'en-gb+f2', 60, 'How much wood would a woodchuck chuck, if it could?'
  'en+m7',    20, 'A low voice reads the evening news slowly.'
  'en-us+f4', 90, 'A high voice sings along with the morning birds.'
};
printf('%-10s %5s %6s %6s %6s %8s\n', 'voice', 'pitch', 'ours', 'praat', 'both', 'within1');
for k = 1:rows(sentences)
  file = speechFixture(sentences{k, 3}, sentences{k, 1}, sentences{k, 2});
  [y, fs] = audioread(file);
  pitch = contourTrackGate(round(y' * 32768), fs, 16);
  [t, f0] = praatPitch(file, 50, 800);
  delete(file);
  % Our frame i covers samples 160*i .. 160*i + 639; Praat's nearest frame.
  centre = ((0:numel(pitch) - 1) * 160 + 319.5) / fs;
  idx = round((centre - t(1)) / (t(2) - t(1))) + 1;
  praat = zeros(size(pitch));
  ok = idx >= 1 & idx <= numel(t);
  praat(ok) = f0(idx(ok));
  both = pitch > 0 & praat > 0;
  share = mean(abs(pitch(both) - (12 * log2(praat(both) / 440) + 69)) <= 1);
  printf('%-10s %5d %6d %6d %6d %7.1f%%\n', sentences{k, 1}, sentences{k, 2}, sum(pitch > 0), ...
         sum(praat > 0), sum(both), 100 * share);
  assert(sum(both) > 50, '%s: too few frames voiced by both', sentences{k, 1});
  assert(share >= 0.9, '%s: only %.1f%% within one semitone', sentences{k, 1}, 100 * share);
end
