% CONTOURTRACKGATE Pitch (f0, fundamental frequency) contour of a recording.
%
%   pitch = contourTrackGate(wave, fs, nbits)
%   pitch = contourTrackGate(wave, fs, nbits, ptParam)
%   [pitch, clarity, pfMat, period] = contourTrackGate(...)
%
%   Traps
%     Integer samples: wave holds integer sample values; multiply the [-1, 1) samples of
%     soundFileLoadGate or audioread by 2^(nbits - 1) (a wave within [-1, 1] is refused).
%     Volume gate: by default frames outside the speech that loudnessEdgeGate's rule finds get
%     pitch 0, so a sound loud from end to end loses much or all of its pitch (a 1 s harmonic
%     tone of 150 Hz at 16 kHz: no voiced frame, and the warning below; of 110 Hz: 60 of 97
%     frames voiced). Pad it with silence, or pass ptParam with useVolThreshold 0.
%     ptParam is all or nothing: it must hold all twenty fields (the defaults are listed below;
%     trackSettingsShowGate prints those of the AMDF, not the ACF defaults used here).
%     Pitch 0 marks an unvoiced frame: convert to Hz only where pitch > 0.
%     Low pure tones: at 16 kHz with the defaults, a sine (or two harmonics) of up to about
%     110 Hz gets pitch 95.21 (a lag of 8 samples) in every frame, with clarity 0: the first
%     pass picks its shortest lag and the second searches around it. Speech, and tones with a
%     third harmonic, are tracked. Check clarity; dpUseLocalOptim 1 or maxPitch 70 tracks them.
%
%   Inputs
%     wave     vector of integer sample values (8-bit -128..127 or 16-bit -32768..32767), one
%              channel; samples scaled to [-1, 1] (soundFileLoadGate, audioread) times
%              2^(nbits - 1). At least one sample must lie outside [-1, 1].
%     fs       sample rate in Hz, a whole number of 1 or more.
%     nbits    bits per sample (8 or 16); with fs it chooses the defaults.
%     ptParam  optional structure of tracking parameters ([] or omitted: the defaults for fs).
%              Given, it must hold all twenty fields (others are ignored):
%                frameSize, overlap   samples per frame and samples shared by neighbours;
%                                     frames start every frameSize - overlap samples.
%                pfLen                lags 0 .. pfLen - 1 of each frame's pitch function,
%                                     1 to frameSize.
%                pfType               1 ACF (mean removed), 0 AMDF (averaged per lag).
%                pfWeight             weight of the pitch function in the path score.
%                indexDiffWeight      weight of the change between neighbouring frames.
%                dpMethod             change counted in lags (1) or in tenths of a semitone (2).
%                dpPosDiffOrder       the change itself (1) or its square (2).
%                dpUseLocalOptim      1: only local maxima (ACF) or minima (AMDF) are
%                                     candidates; 0: every lag in the pitch band.
%                minPitch, maxPitch   semitones; the band of the first pass.
%                pitchRangeMax        semitones; the second pass searches the median pitch of
%                                     the first plus or minus pitchRangeMax / 2.
%                useVolThreshold      1: frames outside the speech that loudnessEdgeGate's rule
%                                     finds (with its defaults) get pitch 0.
%                useClarityThreshold  1: frames whose clarity is below clarityRatio times the
%                clarityRatio         largest clarity get pitch 0.
%                medianFilterOrder    window of the running median over the pitch (2 or less:
%                                     none).
%                cutLeadingTrailingZero  1: pitch starts at its first and ends at its last
%                                     non-zero value.
%                pfWeightedByClarity  1: each frame's pitch function is scaled by its clarity.
%                pitchDiffMax, useParabolicFit  read, not used.
%              Defaults at 16 kHz: frameSize 640, overlap 480, pfLen 320, pfType 1, pfWeight 1,
%              indexDiffWeight 6, dpMethod 1, dpPosDiffOrder 2, dpUseLocalOptim 0, minPitch 30,
%              maxPitch 84, pitchRangeMax 24, pitchDiffMax 5, useVolThreshold 1,
%              useClarityThreshold 1, cutLeadingTrailingZero 0, medianFilterOrder 5,
%              clarityRatio 0.6, pfWeightedByClarity 1, useParabolicFit 0. At 8 kHz the same
%              except frameSize 256, overlap 0, pfLen 128, pfWeight 4, indexDiffWeight 388,
%              dpMethod 2, dpPosDiffOrder 1, dpUseLocalOptim 1. At other rates frameSize is
%              ceil(fs * 256 / 8000) made even (about 32 ms), overlap 0, pfLen half the frame,
%              and pfWeight, indexDiffWeight, dpMethod, dpPosDiffOrder, dpUseLocalOptim 1.
%              Integer fields are truncated toward zero.
%
%   Outputs
%     pitch    1 x frames row, pitch in semitones (69 is 440 Hz, 57 is 220 Hz), 0 where unvoiced.
%              frames = fix((numel(wave) - overlap) / (frameSize - overlap)), whole frames
%              only (1 x 0 for a wave shorter than one frame); fewer with
%              cutLeadingTrailingZero 1. At 16 kHz one value per 10 ms.
%     clarity  1 x numel(pitch) row, 0 to 1: how periodic each frame is, the pitch function at
%              the chosen lag over its value at lag 0 (the first numel(pitch) frames, also when
%              cutLeadingTrailingZero moves pitch). The ACF sums fewer pairs at longer lags, so a
%              perfectly periodic frame gives about 1 - period / frameSize (0.83 for 150 Hz at
%              16 kHz), not 1.
%     pfMat    pfLen x frames matrix of the frames' pitch functions, scaled so that the
%              largest magnitude in the call is 2^20 (then times each frame's clarity when
%              pfWeightedByClarity is 1).
%     period   1 x frames row, the lag in samples (from 0) that the path search chose, before
%              the volume gate, the clarity gate and the median filter; -1 for a frame without
%              candidates and for a last frame that follows one without (so for a wave of one
%              frame). The pitch of a lag is 69 + 12 * log2(fs / period / 440).
%
%   Each frame's pitch function gives candidate lags within the pitch band; dynamic programming
%   picks the path of lags over the frames with the best sum of pitch-function values less the
%   weighted changes. The tracker assumes one voice per call. It refuses a wave without a sample
%   outside [-1, 1], a missing ptParam field ("Field not exist!"), frameSize, overlap or pfLen
%   out of range, minPitch of 0 or less, maxPitch not above minPitch, an fs below 63 with
%   useVolThreshold 1, and samples so large that a frame's ACF sums would not be exact (with the
%   AMDF, samples whose frame volume leaves the int range end with an error also written to
%   /tmp/error.log, after "Saved error log at /tmp/error.log..." is printed). When the volume
%   gate finds no speech it prints "Warning: Cannot find any segment after epdByVol!" and the
%   source line, without a line end.
%
%   Example:
%     f = fullfile(fileparts(which('contourTrackGate')), 'speech.wav');
%     [y, fs, nbits] = soundFileLoadGate(f);
%     [pitch, clarity, pfMat, period] = contourTrackGate(y * 2^(nbits - 1), fs, nbits);
%     [numel(pitch), nnz(pitch)]          % [585 275]: 585 frames of 10 ms, 275 voiced
%     size(pfMat)                         % [320 585]
%     round(100 * median(pitch(pitch > 0))) / 100   % 43.46 semitones, about 100.6 Hz
%     hz = 440 * 2 .^ ((pitch(pitch > 0) - 69) / 12);   % the voiced frames' pitch in Hz
%
%   See also trackSettingsShowGate, periodicityTableGate, candidatePeaksGate, lagProductGate,
%   lagGapGate, loudnessEdgeGate, melodyToneGate, stretchMatchGate.

%!test
%! % a 150 Hz harmonic tone between silences: the pitch of 69 + 12 log2(f / 440) semitones,
%! % within the half-lag step of the period search
%! fs = 16000; f0 = 150; t = (0:fs - 1)' / fs;
%! tone = sin(2 * pi * f0 * t) + sin(4 * pi * f0 * t) / 2 + sin(6 * pi * f0 * t) / 3;
%! x = [zeros(4000, 1); round(8000 * tone / max(abs(tone))); zeros(4000, 1)];
%! [pitch, clarity, pfMat, period] = contourTrackGate(x, fs, 16);
%! frames = fix((numel(x) - 480) / 160);
%! assert(size(pitch), [1, frames]);
%! assert(size(pfMat), [320, frames]);
%! inside = ceil(4000 / 160) + 1:fix((20000 - 640) / 160) + 1;   % frames within the tone
%! assert(all(pitch(inside) > 0));
%! assert(abs(pitch(inside) - (69 + 12 * log2(f0 / 440))) <= 12 * log2(1 + 0.5 * f0 / fs));
%! assert(pitch(inside), 69 + 12 * log2(fs ./ period(inside) / 440), 1e-4);
%! assert(clarity(inside), 1 - period(inside) / 640, 0.005);

%!error <transformed into integers> contourTrackGate ([0.5 -0.5 0.25], 16000, 16)
%!error <Field not exist> contourTrackGate (1000 * sin (1:2000), 16000, 16, struct ('pfLen', 320))

%!demo
%! % the example recording's spectrogram with its pitch contour drawn over it
%! f = fullfile(fileparts(which('contourTrackGate')), 'speech.wav');
%! [y, fs, nbits] = soundFileLoadGate(f);
%! x = y * 2^(nbits - 1);                            % integer sample values
%! pitch = contourTrackGate(x, fs, nbits);           % frames of 640 samples, one every 160
%! S = magnitudeSonogramGate(x, 640, 480, 1024, 1);  % the same frames, Hamming window
%! t = ((0:columns(S) - 1) * 160 + 319.5) / fs;      % frame centres (s)
%! fHz = (0:rows(S) - 1) * fs / 1024;                % bin frequencies (Hz)
%! band = fHz <= 1000;
%! dB = 20 * log10(S(band, :) + 1);
%! hz = 440 * 2 .^ ((pitch - 69) / 12);              % semitones to Hz
%! hz(pitch == 0) = NaN;                             % unvoiced frames not drawn
%! clf;
%! imagesc(t, fHz(band), max(dB, max(dB(:)) - 60));
%! axis xy; colormap(flipud(gray)); c = colorbar; ylabel(c, 'Level (dB)');
%! hold on;
%! h = plot(t(1:numel(pitch)), hz, 'r.-', 'linewidth', 2, 'markersize', 8);
%! hold off;
%! xlabel('Time (s)'); ylabel('Frequency (Hz)');
%! title('speech.wav: spectrogram with the pitch contour of contourTrackGate');
%! legend(h, 'pitch (f0)');
