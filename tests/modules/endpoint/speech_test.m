% End-point modules on espeak-ng sentences at 16 kHz with clear onsets and
% endings, padded with 0.5 s of low noise: start and end within 50 ms.
useAudioFixtures();

sentences = {
  'en-us',    50, 'Andrew always arrives on time.'
  'en-us+f3', 70, 'Mary made a lovely lemon meringue.'
  'en+m3',    30, 'Olive oil is good for you.'
  'en-gb+f2', 60, 'All along the river we walked alone.'
};
names = {'loudnessEdgeGate', 'loudnessSlopeEdgeGate', 'loudnessEdgeAltGate', ...
         'loudnessCrossingEdgeGate', 'utteranceBoundsGate', 'handsetSpeechEdgeGate'};
printf('start / end error in ms (detected minus true)\n%-10s', 'voice');
printf(' %24s', names{:});
printf('\n');
worst = zeros(1, numel(names));
for k = 1:rows(sentences)
  file = speechFixture(sentences{k, 3}, sentences{k, 1}, sentences{k, 2});
  [y, fs] = audioread(file);
  delete(file);
  y = round(y' * 32768);
  % The true speech: from the first to the last sample above 2% of the peak.
  level = 0.02 * max(abs(y));
  y = y(find(abs(y) > level, 1):find(abs(y) > level, 1, 'last'));
  pad = 0.5 * fs;
  randn('state', k);
  w = round([zeros(1, pad) y zeros(1, pad)] + 0.3 * randn(1, numel(y) + 2 * pad));
  truth = [pad + 1, pad + numel(y)];                 % 1-based samples
  found = zeros(numel(names), 2);
  found(1, :) = loudnessEdgeGate(w, fs);
  found(2, :) = loudnessSlopeEdgeGate(w, fs);
  ep = loudnessEdgeAltGate(w, fs);                   % frames of 512, hop 320
  found(3, :) = [(ep(1) - 1) * 320 + 1, (ep(end) - 1) * 320 + 512];
  found(4, :) = loudnessCrossingEdgeGate(w, fs, 16);
  found(5, :) = utteranceBoundsGate(w, fs, 16);
  found(6, :) = handsetSpeechEdgeGate(w, fs, 16) + 1;  % 0-based
  errMs = 1000 * (found - truth) / fs;
  printf('%-10s', sentences{k, 1});
  printf(' %11.1f / %10.1f', errMs');
  printf('\n');
  worst = max(worst, max(abs(errMs), [], 2)');
end
printf('%-10s', 'worst');
printf(' %24.1f', worst);
printf('\n');
for d = 1:numel(names)
  assert(worst(d) <= 50, '%s: %.1f ms from the true boundary', names{d}, worst(d));
end
