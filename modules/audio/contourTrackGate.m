% CONTOURTRACKGATE Pitch tracking: the pitch contour of a recording, in semitones per frame.
%   pitch = contourTrackGate(wave, fs, nbits)
%   pitch = contourTrackGate(wave, fs, nbits, ptParam)
%   [pitch, clarity, pfMat, period] = contourTrackGate(...)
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
%     clarity  1 x numel(pitch) row, 0 to 1: how periodic each frame is, 1 for a perfectly
%              periodic one (the first numel(pitch) frames, also when cutLeadingTrailingZero
%              moves pitch).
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
%     [y, fs, nbits] = soundFileLoadGate('examples/speech.wav');
%     [pitch, clarity, pfMat, period] = contourTrackGate(y * 2^(nbits - 1), fs, nbits);
%     [numel(pitch), nnz(pitch)]          % [585 275]: 585 frames of 10 ms, 275 voiced
%     size(pfMat)                         % [320 585]
%     round(100 * median(pitch(pitch > 0))) / 100   % 43.46 semitones, about 100.6 Hz
%
%   See also trackSettingsShowGate, periodicityTableGate, candidatePeaksGate, lagProductGate,
%   lagGapGate, loudnessEdgeGate, melodyToneGate, stretchMatchGate.
