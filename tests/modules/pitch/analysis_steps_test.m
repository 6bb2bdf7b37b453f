% candidatePeaksGate, periodicityTableGate and trackSettingsShowGate.

% --- candidatePeaksGate ---
% AMDF of a 200 Hz frame at 8 kHz: candidates are the local minima within
% the default lag range round(8000 / 1046.5) .. round(8000 / 46.25), 1-based.
fs = 8000;
frame = round(8000 * sin(2 * pi * 200 * (0:255) / fs) + 100 * sin(2 * pi * 1234 * (0:255) / fs));
pf = lagGapGate(frame, 128);
got = candidatePeaksGate(pf, fs, 16);
v = round(pf');
minima = find(v(2:end - 1) < v(1:end - 2) & v(2:end - 1) < v(3:end));   % lag = index (0-based + 1 - 1)
want = minima(minima >= 8 & minima <= 173)' + 1;
assert(iscolumn(got) && isequal(got, want), 'got %s, want %s', mat2str(got'), mat2str(want'));
assert(ismember(41, got));
% ACF through the structure: local maxima instead.
prm = struct('frameSize', 256, 'overlap', 0, 'pfType', 1, 'pfWeight', 1, 'indexDiffWeight', 1, ...
             'dpMethod', 1, 'dpPosDiffOrder', 1, 'dpUseLocalOptim', 1);
acf = lagProductGate(frame / 4, 128, 1, 1);   % within the int range once rounded
got = candidatePeaksGate(acf, fs, 16, prm);
v = round(acf');
maxima = find(v(2:end - 1) > v(1:end - 2) & v(2:end - 1) > v(3:end));
assert(isequal(got, maxima(maxima >= 8 & maxima <= 173)' + 1));
% Every lag in range when local optima are off; never lag 0.
prm.dpUseLocalOptim = 0;
assert(isequal(candidatePeaksGate(acf, fs, 16, prm), (8:127)' + 1));
% at 100 Hz the lag range is round(100 / 1046.5) = 0 .. round(100 / 46.25) = 2
assert(isequal(candidatePeaksGate(ones(1, 5), 100, 16, prm), [2; 3]));
% Values within (-0.5, 0.5) round to zeros: no candidate, a 0 x 1 result.
assert(isequal(size(candidatePeaksGate(0.4 * pf / max(pf), fs, 16)), [0 1]));
assert(isequal(size(candidatePeaksGate([], fs, 16)), [0 1]));
expectError(@() candidatePeaksGate(pf, fs), sprintf('Format error!\nUsage 1: out = candidatePeaksGate(pf, fs, nbits)\nUsage 2: out = candidatePeaksGate(pf, fs, nbits, ptParam)'));
expectError(@() candidatePeaksGate(pf, fs, 16, rmfield(prm, 'dpUseLocalOptim')), 'Field not exist!');
prm.pfType = 3;
expectError(@() candidatePeaksGate(pf, fs, 16, prm), 'pfType must be 0 (AMDF) or 1 (ACF)');
expectError(@() candidatePeaksGate(pf, 0, 16), 'fs');
expectError(@() candidatePeaksGate(single(pf), fs, 16), 'pf must be a real, full double array');

% --- periodicityTableGate ---
rand('seed', 5);
wave = round((rand(1, 1000) - 0.5) * 4000);
frameSize = 200; overlap = 50; pfLen = 60;
frames = fix((1000 - overlap) / (frameSize - overlap));
for method = 1:4
  amdf = periodicityTableGate(wave, frameSize, overlap, pfLen, 0, method);
  acf = periodicityTableGate(wave, frameSize, overlap, pfLen, 1, method);
  assert(isequal(size(amdf), [pfLen frames]) && isequal(size(acf), [pfLen frames]));
  for i = 1:frames
    x = wave((i - 1) * 150 + (1:frameSize));
    if method >= 3
      % methods 3 and 4 reverse a frame whose second half deviates more from its mean
      h = frameSize / 2;
      if sum(abs(x(h + 1:end) - mean(x))) > sum(abs(x(1:h) - mean(x))), x = fliplr(x); end
    end
    assert(max(abs(amdf(:, i) - lagOracle('amdf', x, pfLen, method))) < 1e-6, 'AMDF method %d frame %d', method, i);
    assert(max(abs(acf(:, i) - lagOracle('acf', x, pfLen, method, true))) < 1e-6, 'ACF method %d frame %d', method, i);
  end
end
% Shorter than a frame but at least overlap long: pfLen x 0.
assert(isequal(size(periodicityTableGate(wave(1:100), 200, 50, 60, 1, 1)), [60 0]));
assert(isequal(size(periodicityTableGate(wave(1:10), 200, 50, 60, 1, 1)), [60 0]));
usage = sprintf('Usage: out = periodicityTableGate(wave, frameSize, overlap, pfLen, pfType, pfMethod)\n\t pfType = 0 for AMDF, 1 for ACF');
expectError(@() periodicityTableGate(wave, 200, 50, 60, 1), usage);
expectError(@() periodicityTableGate(wave, 200, 200, 60, 1, 1), 'overlap');
expectError(@() periodicityTableGate(wave, 200, 50, 60, 2, 1), 'pfType must be 0 (AMDF) or 1 (ACF)');
expectError(@() periodicityTableGate(wave, 200, 50, 0, 1, 1), 'pfLen must be from 1 to frameSize');
expectError(@() periodicityTableGate(wave, 200, 50, 201, 1, 1), 'pfLen must be from 1 to frameSize');
assert(isequal(size(periodicityTableGate(wave, 200, 50, 200, 1, 1)), [200 frames]));
expectError(@() periodicityTableGate(wave, 200, 50, 101, 1, 4), 'pfLen must be at most (frameSize + 1) / 2 for method 4');
assert(isequal(size(periodicityTableGate(wave, 200, 50, 100, 1, 4)), [100 frames]));
expectError(@() periodicityTableGate(wave, 200, 50, 60, 1, 7), 'Unknown method');
expectError(@() periodicityTableGate(int16(wave), 200, 50, 60, 1, 1), 'wave must be a real, full double array');
expectError(@() periodicityTableGate(wave, 200, 50, 1e9, 1, 1), 'pfLen');

% --- trackSettingsShowGate ---
% ptParamPrint writes to the process's standard output: run a child Octave.
octave = fullfile(OCTAVE_HOME, 'bin', 'octave-cli');
mexDir = fileparts(which('trackSettingsShowGate'));
cmd = sprintf('"%s" --norc --no-history --quiet --eval "addpath(''%s''); trackSettingsShowGate(16000, 16);" 2>&1', octave, mexDir);
[status, text] = system(cmd);
assert(status == 0, text);
lines = strsplit(strtrim(text), "\n");
want = {'ptParam->fs=16000 (line=444', 'ptParam->nbits=16 (line=445', 'ptParam->pfType=0 (line=447', ...
        'ptParam->frameSize=640 (line=448', 'ptParam->overlap=480 (line=449', 'ptParam->pfLen=320 (line=450', ...
        'ptParam->ppcNum=10 (line=451', 'ptParam->pitchRangeMax=24 (line=452', 'ptParam->pitchDiffMax=5 (line=453', ...
        'ptParam->minPitch=30 (line=454', 'ptParam->maxPitch=84 (line=455', 'ptParam->maxMedianPitchDiff=20 (line=456', ...
        'ptParam->dpMethod=2 (line=458', 'ptParam->dpPosDiffOrder=2 (line=459', 'ptParam->dpUseLocalOptim=1 (line=460', ...
        'ptParam->pfWeight=12800 (line=461', 'ptParam->indexDiffWeight=700 (line=462', ...
        'ptParam->useVolThreshold=1 (line=464', 'ptParam->useClarityThreshold=1 (line=465', ...
        'ptParam->clarityRatio=0.6 (line=466', 'ptParam->medianFilterOrder=5 (line=467', ...
        'ptParam->cutLeadingTrailingZero=0 (line=468'};
lines = lines(strncmp(lines, 'ptParam->', 9));
assert(numel(lines) == 22, 'expected 22 lines, got:\n%s', text);
for k = 1:22
  assert(strncmp(lines{k}, want{k}, numel(want{k})) && ~isempty(strfind(lines{k}, ', file=lib/audio/audio)')), ...
         'line %d: %s', k, lines{k});
end
% No output is assigned, although the usage names out.
expectError(@() eval('out = trackSettingsShowGate(8000, 16);'));
expectError(@() trackSettingsShowGate(16000), 'Usage: out = trackSettingsShowGate(fs, nbits)');
expectError(@() trackSettingsShowGate(0, 16), 'fs');
