% Modules whose input is one wave or one frame (pitch tracking, the
% end-point modules, the frame pitch functions): a row and a column give the
% same result; a stereo array (two columns or two rows) is refused with the
% hint to pass one channel.

fs = 8000;
y = toneBurst(fs, 1, [0.2 0.7 250 9000; 0.75 0.9 180 6000], 20);
frame = y(1801:2056);
volume = [300 280 320 900 1200 1100 400];

% (module, the wave or frame as a row, the other inputs, what the wave is called)
cases = {
  @contourTrackGate,          y,      {fs, 16},              'wave'
  @periodicityTableGate,      y,      {256, 128, 128, 1, 1}, 'wave'
  @loudnessEdgeGate,          y,      {fs},                  'y'
  @loudnessSlopeEdgeGate,     y,      {fs, 16},              'y'
  @loudnessEdgeAltGate,       y,      {fs},                  'wave'
  @loudnessCrossingEdgeGate,  y,      {fs, 16},              'wave'
  @utteranceBoundsGate,       y,      {fs, 16},              'wave'
  @handsetSpeechEdgeGate,     y,      {fs, 16},              'wave'
  @loudnessCutoffGate,        volume, {},                    'volume'
  @lagGapGate,                frame,  {100, 1},              'frame'
  @lagGapWholeGate,           frame,  {100, 2},              'frame'
  @lagProductGate,            frame,  {100, 1, 1},           'frame'
  @lagProductWholeGate,       frame,  {100, 1, 0},           'frame'
  @lagNormGate,               frame,  {100, 1},              'frame'
  @lagNormWholeGate,          frame,  {100, 2},              'frame'
  @slopeSumGate,              frame,  {3},                   'vec'
};
for k = 1:rows(cases)
  [fn, row, rest, what] = cases{k, :};
  expectOneChannel(fn, row, rest, what);
end

% The case of the report: an N x 2 recording was taken as one signal twice
% as long, and the end point fell beyond the recording.
stereo = [y' y'];
expectError(@() contourTrackGate(stereo, fs, 16), 'pass one channel');
assert(isequal(contourTrackGate(mean(stereo, 2), fs, 16), contourTrackGate(y, fs, 16)));
