% Modules whose input is one recording (spectrogram, MFCC, resampling,
% echo): a row and a column give the same result; a stereo array (two
% columns or two rows) is refused with the hint to pass one channel instead
% of being read as one signal twice as long.
rand('seed', 4); randn('seed', 4);
y = round(randn(1, 3307) * 2000 + 3000 * sin(2 * pi * 300 * (0:3306) / 8000));
mp = struct('frameSize', 256, 'overlap', 128, 'tbfNum', 20, 'cepsNum', 12, 'useEnergy', 1, 'useDelta', 1);

% (module, the other inputs, what the recording is called)
cases = {
  @magnitudeSonogramGate, {256, 128, 256, 1}, 'wave'
  @cepstrumFeatureGate,   {8000, mp},         'y'
  @rateChangeGate,        {8000, 11025},      'y1'
  @reflectionGate,        {8000, 0.05, 0.5},  'wave'
};
for k = 1:rows(cases)
  [fn, rest, what] = cases{k, :};
  fromRow = expectOneChannel(fn, y, rest, what);
  assert(isequal(fn(mean([y' y'], 2), rest{:}), fromRow), '%s: one channel of a stereo pair', func2str(fn));
end
% 3307 samples in frames of 256 overlapping by 128: 26 frames of MFCC, not
% the 52 of the pair read as one signal
assert(columns(cepstrumFeatureGate(y, 8000, mp)) == 26);
