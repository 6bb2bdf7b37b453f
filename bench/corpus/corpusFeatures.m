function features = corpusFeatures(file)
  % features = corpusFeatures(file): the median pitch (semitones) of the
  % voiced frames of a 16-bit WAV file and the mean of its MFCC (12
  % coefficients, log energy and their deltas) over the frames whose
  % features are finite (frames of digital silence give -Inf and NaN); a
  % column of 27 values.
  [y, fs, nbits] = soundFileLoadGate(file);
  wave = y * 2^(nbits - 1);
  pitch = contourTrackGate(wave, fs, nbits);
  mp = struct('frameSize', 256, 'overlap', 128, 'tbfNum', 20, 'cepsNum', 12, ...
              'useEnergy', 1, 'useDelta', 1);
  mfcc = cepstrumFeatureGate(wave, fs, mp);
  features = [median(pitch(pitch > 0)); mean(mfcc(:, all(isfinite(mfcc), 1)), 2)];
end
