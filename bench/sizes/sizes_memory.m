% Memory beside the outputs: cepstrumFeatureGate across sizes beside an
% Octave formulation of the same features, then the peak memory of each
% module that writes its output in place, at a size where the output is
% tens of megabytes, for this build and the earlier one.
1;  % a script: the functions below are its own

function out = octaveMfcc(y, mp)
  % The features as an Octave user would compute them, every frame at once.
  bandTable = [1 3 5; 3 5 7; 5 7 9; 7 9 11; 9 11 13; 11 13 15; 13 15 17; 15 17 19; ...
               17 19 21; 19 21 23; 23 27 31; 27 31 35; 31 35 40; 35 40 46; 40 46 55; ...
               46 55 61; 55 61 70; 61 70 81; 70 81 93; 81 93 108];
  L = mp.frameSize;
  y = filter([1 -0.95], 1, y(:));
  n = numel(y);
  hop = L - mp.overlap;
  F = ceil(n / hop);
  at = (0:L - 1)' + (0:F - 1) * hop - mp.overlap;
  frames = zeros(L, F);
  inside = at >= 0 & at < n;
  frames(inside) = y(at(inside) + 1);
  clear at inside;
  energy = log10(sum(frames .^ 2, 1) / L);
  w = hamming(L);
  R = bandTable(mp.tbfNum, 3);
  mag = abs(fft(single(frames .* w) .* single(w)));
  mag = double(mag(1:R, :));
  clear frames;
  weight = zeros(mp.tbfNum, R);
  for b = 1:mp.tbfNum
    lo = bandTable(b, 1); c = bandTable(b, 2); hi = bandTable(b, 3);
    weight(b, lo:c) = ((lo:c) - lo) / (c - lo);
    weight(b, c + 1:hi) = 1 - ((c + 1:hi) - c) / (hi - c);
  end
  bands = log((weight * mag) .^ 2);
  dct = cos(pi * (1:mp.cepsNum)' * ((0:mp.tbfNum - 1) + 0.5) / mp.tbfNum);
  out = dct * bands;
  if mp.useEnergy
    out = [out; energy];
  end
  if mp.useDelta
    f = [zeros(rows(out), 2), out, zeros(rows(out), 2)];
    t = 3:F + 2;
    out = [out; (f(:, t + 1) - f(:, t - 1) + 2 * (f(:, t + 2) - f(:, t - 2))) / 10];
  end
end


function out = nthOutput(k, f)
  % The k-th output of f().
  c = cell(1, k);
  [c{:}] = f();
  out = c{k};
end

function out = quietOutput(k, f)
  % The k-th output of f(), what f prints kept from the screen.
  c = cell(1, k);
  evalc('[c{:}] = f();');
  out = c{k};
end

function g = outputOf(k, f, quietly)
  % A handle giving the k-th output of f (printing kept off the screen
  % when quietly), or [] for an empty f.
  g = [];
  if isempty(f), return; end
  if nargin > 2 && quietly
    g = @() quietOutput(k, f);
  else
    g = @() nthOutput(k, f);
  end
end

randn('seed', 1);
printf('\n');
mp = struct('frameSize', 256, 'overlap', 128, 'tbfNum', 20, 'cepsNum', 12, 'useEnergy', 1, 'useDelta', 1);
for n = [1e5 1e6 1e7]
  y = round(randn(1, n) * 2000 + 3000 * sin(2 * pi * 300 * (0:n - 1) / 8000));
  sizesSide(sprintf('cepstrumFeatureGate (%g samples)', n), 'Octave MFCC formulation', ...
            @() cepstrumFeatureGate(y, 8000, mp), @() octaveMfcc(y, mp), ...
            sizesBefore('cepstrumFeatureGate', y, 8000, mp), 3);
end

printf('\n%-26s %-28s %9s %8s %8s %9s %9s  %s\n', 'module (memory)', 'input', 'output MB', 'peak', ...
       'before', 'ours s', 'before s', 'outputs');
% Every output here is 64 MB or more, and so is every scratch array that
% matters: the allocator maps such blocks afresh and returns them when they
% are freed, so memory freed by an earlier row cannot hide what a call asks
% for (a smaller block may come from freed memory the process kept).
b = @sizesBefore;
y = round(randn(1, 1e7) * 2000 + 3000 * sin(2 * pi * 300 * (0:1e7 - 1) / 8000));
sizesMemory('cepstrumFeatureGate', '10^7 samples', @() cepstrumFeatureGate(y, 8000, mp), ...
            b('cepstrumFeatureGate', y, 8000, mp));
sizesMemory('rateChangeGate', '10^7 samples, 8000 to 16000', @() rateChangeGate(y, 8000, 16000), ...
            b('rateChangeGate', y, 8000, 16000));
sizesMemory('frameSplitGate', '10^7 samples, 256 / 128', @() frameSplitGate(y, 256, 128), ...
            b('frameSplitGate', y, 256, 128));
sizesMemory('neighbourMeanGate', '10^7 samples', @() neighbourMeanGate(y), b('neighbourMeanGate', y));
sizesMemory('sampleMirrorGate', '10^7 samples', @() sampleMirrorGate(y), b('sampleMirrorGate', y));
v = round(randn(1, 3e7));
sizesMemory('valleyIndexGate', '3e7 samples, -2 .. 2', @() valleyIndexGate(v), b('valleyIndexGate', v));
clear v;
sizesMemory('reflectionGate', '10^7 samples', @() reflectionGate(y, 8000, 0.1, 0.5), ...
            b('reflectionGate', y, 8000, 0.1, 0.5));
taps = struct('delay', [800 1600], 'gain', [0.5 0.25]);
sizesMemory('multiEchoGate', '10^7 samples', @() multiEchoGate(y, taps), b('multiEchoGate', y, taps));
comb = struct('delay', 800, 'bl', 0.5, 'fb', -0.3, 'ff', 0.2);
sizesMemory('blendEchoLoopGate', '10^7 samples', @() blendEchoLoopGate(y, comb), ...
            b('blendEchoLoopGate', y, comb));
lp = struct('delay', 800, 'a', 0.4, 'g', 0.5);
sizesMemory('softEchoLoopGate', '10^7 samples', @() softEchoLoopGate(y, lp), b('softEchoLoopGate', y, lp));
sizesMemory('periodicityTableGate', '10^7 samples, 512 / 256, 256', ...
            @() periodicityTableGate(y, 512, 256, 256, 1, 1), ...
            b('periodicityTableGate', y, 512, 256, 256, 1, 1), 1);
x = randn(1e7, 1);
sizesMemory('sortedSlotLookup', '10^7 values, 9 bounds', @() sortedSlotLookup(x, -2:0.5:2), ...
            b('sortedSlotLookup', x, -2:0.5:2));
clear x y;
pitch = 50 + 10 * sin((1:60000) / 50);
sizesMemory('contourToneGate', '60000 pitches, 100/s, 16 kHz', @() contourToneGate(pitch, 100, 16000), ...
            b('contourToneGate', pitch, 100, 16000));
notes = 50 + mod(1:1000, 20); lengths = 0.6 * ones(1, 1000);
sizesMemory('melodyToneGate', '1000 notes of 0.6 s, 16 kHz', @() melodyToneGate(notes, lengths, 16000), ...
            b('melodyToneGate', notes, lengths, 16000));
data = randn(4, 2.5e6);
gmm = struct('mu', {zeros(1, 4), ones(1, 4), -ones(1, 4), 2 * ones(1, 4)}, 'sigma', {1, 2, 0.5, 1}, ...
             'w', {0.25, 0.25, 0.25, 0.25});
% (mixtureScoreGate prints the model: kept off the screen; logProb adds a
% quarter of mixProb's size)
sizesMemory('mixtureScoreGate', '4 x 2.5e6, 4 mixtures: mixProb', ...
            outputOf(2, @() mixtureScoreGate(data, gmm), true), ...
            outputOf(2, b('mixtureScoreGate', data, gmm), true), 1);
clear data;
data = randn(4, 1e7);
prm = struct('mu', zeros(1, 4), 'sigma', 1);
sizesMemory('bellDensityGate', '4 x 10^7', @() bellDensityGate(data, prm), b('bellDensityGate', data, prm));
clear data;
data = randn(4, 1e6);
sizesMemory('centroidGroupingGate', '4 x 10^6, 10 centres: member', ...
            outputOf(2, @() centroidGroupingGate(data, 10)), outputOf(2, b('centroidGroupingGate', data, 10)), 1);
clear data;
m1 = randn(13, 3000); m2 = randn(13, 3500);
sizesMemory('allPairsGapGate', '13 x 3000 and 13 x 3500', @() allPairsGapGate(m1, m2, 2), ...
            b('allPairsGapGate', m1, m2, 2));
sizesMemory('allPairsSquaredGapGate', '13 x 3000 and 13 x 3500', @() allPairsSquaredGapGate(m1, m2), ...
            b('allPairsSquaredGapGate', m1, m2));
v1 = randn(2, 3000); v2 = randn(2, 3500);
sizesMemory('pathAlignAlphaGate', '2 x 3000 and 2 x 3500: table', ...
            outputOf(3, @() pathAlignAlphaGate(v1, v2, 1, 1)), outputOf(3, b('pathAlignAlphaGate', v1, v2, 1, 1)), 1);
% (with a transition matrix: the scalar-penalty form also writes its table
% to a file)
dp = rand(40000, 250); trans = log(rand(250)); first = zeros(1, 250); ends = true(1, 250);
sizesMemory('gridPathScoreGate', '40000 x 250 with transitions: table', ...
            outputOf(3, @() gridPathScoreGate(dp, trans, first, ends)), ...
            outputOf(3, b('gridPathScoreGate', dp, trans, first, ends)), 1);
clear dp;
