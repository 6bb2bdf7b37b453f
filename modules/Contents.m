% Voxkit: audio and speech analysis and pattern recognition modules (MEX).
%
% Audio samples are doubles holding integer sample values (8-bit -128..127 or 16-bit
% -32768..32767); indices are 1-based; pitch is in semitones (69 is 440 Hz, 0 unvoiced).
% "help NAME" describes each module; "lookfor WORD" searches their summary lines.
%
% Reading WAV files
%   soundFileLoadGate        - Samples, rate and bit depth of a WAV file, as audioread.
%
% Pitch tracking
%   contourTrackGate         - Pitch contour of a wave, in semitones per frame.
%   periodicityTableGate     - Pitch functions (AMDF or ACF) of every frame of a wave.
%   candidatePeaksGate       - Pitch-period candidates of one pitch function.
%   trackSettingsShowGate    - Prints the default pitch-tracking parameters.
%   lagGapGate               - AMDF (average magnitude difference) of one frame.
%   lagGapWholeGate          - AMDF of one frame of integer samples.
%   lagProductGate           - ACF (autocorrelation) of one frame.
%   lagProductWholeGate      - ACF of one frame of integer samples.
%   lagNormGate              - NSDF (normalised squared difference) of one frame.
%   lagNormWholeGate         - NSDF of one frame of integer samples.
%   slopeSumGate             - Absolute sum of the high-order differences of a vector.
%
% End-point detection
%   loudnessEdgeGate         - End points of speech by frame volume.
%   loudnessSlopeEdgeGate    - End points of speech by volume and high-order differences.
%   loudnessEdgeAltGate      - Every begin and end frame by two volume thresholds.
%   loudnessCrossingEdgeGate - End points by volume and zero-crossing rate.
%   utteranceBoundsGate      - End points of a sentence by frame energy.
%   handsetSpeechEdgeGate    - End points of speech, 0-based.
%   loudnessCutoffGate       - Volume threshold from the first volumes.
%
% Pitch-vector matching
%   stretchMatchGate         - Distance of a query pitch vector stretched linearly to a reference.
%   stretchMatchSpareGate    - Pitch-vector matching over prepared stretched versions.
%
% Spectra, synthesis and filters
%   magnitudeSonogramGate    - Magnitude spectrogram of a wave.
%   frameSpectrumGate        - Magnitude spectrum (FFT) of each frame.
%   frameMagnitudeGate       - Magnitude spectrum of each frame, rounded to single precision.
%   melodyToneGate           - Tone synthesis of notes (pitch in semitones, durations).
%   contourToneGate          - Tone synthesis following a pitch contour.
%   rateChangeGate           - Resampling by linear interpolation.
%   linearRecurrenceGate     - IIR/FIR filtering, as filter.
%   highBoostGate            - Pre-emphasis filter.
%   reflectionGate           - Feedback echo of a wave.
%
% MFCC features
%   cepstrumFeatureGate      - MFCC (mel-frequency cepstral coefficients) of a wave.
%
% Signal utilities
%   neighbourMeanGate        - Three-point smoothing of integer samples.
%   centreSignalGate         - Each column less its mean.
%   sampleMirrorGate         - A frame reversed by the deviation of its halves.
%   crossingCountGate        - Zero-crossing count of a wave.
%   frameSplitGate           - Frames of a signal, one per column, as buffer.
%
% Effects
%   multiEchoGate            - Multi-tap echo (delay line).
%   blendEchoLoopGate        - Universal comb filter echo.
%   softEchoLoopGate         - Comb filter echo with a lowpass in its feedback.
%
% Densities and clustering
%   bellDensityGate          - Gaussian density of each data column.
%   bellDensityLnGate        - Log Gaussian density of each data column.
%   mixtureScoreGate         - Log likelihood under a Gaussian mixture model (GMM).
%   lnExpTotalGate           - log(sum(exp(x))) without overflow.
%   centroidGroupingGate     - k-means clustering of data columns.
%
% Regression
%   trendCurveGate           - Least-squares polynomial fit by recursive updates, as polyfit.
%   adaptiveSolverBulk       - Least-squares solution of A*X = B by recursive least squares.
%   adaptiveSolver           - One recursive least-squares update per call.
%   adaptiveSolverStep       - One recursive least-squares update, with the parameter matrix.
%
% Neighbours and distances
%   closestSamplesGate       - k nearest neighbours of each column, as knnsearch.
%   allPairsGapGate          - L1 or Euclidean distance matrix, as pdist2.
%   allPairsSquaredGapGate   - Squared Euclidean distance matrix.
%
% Vector utilities
%   middleValueGate          - Median of a vector.
%   middleSmoothGate         - Running median filter, as medfilt1.
%   valleyIndexGate          - Positions of the local minima of a vector.
%   sortedSlotLookup         - Bin of each value among sorted boundaries.
%   runSpansGate             - Runs of positive values: begin, end, duration.
%   textListLookupGate       - Positions of a string in a cell array of strings.
%   coveringPickGate         - Greedy set cover over the rows of a label matrix.
%   twiceValueGate           - Every element doubled.
%
% Projection, HoG features and sparse data files
%   normBallGate             - Projection onto the (weighted) one-norm ball.
%   gradientHistogramGate    - HoG (histogram of oriented gradients) descriptor of an image.
%   sparseRowsLoadGate       - Reads a sparse data file (label index:value ...).
%   sparseRowsSaveGate       - Writes a sparse data file.
%
% Alignment (dynamic programming and dynamic time warping)
%   gridPathScoreGate        - Best-scoring path through a grid of scores.
%   pathAlignAlphaGate       - DTW distance with type-1 local paths.
%   pathAlignBetaGate        - DTW distance with type-2 local paths.
%   pathAlignGammaGate       - DTW distance with type-3 local paths.
%   pathAlignFullGridGate    - DTW distance with type-1 local paths over the whole table.
%   pathAlignAlphaBiasGate   - DTW distance with weighted type-1 local paths.
%
% audioUnpacker, installed beside these modules' folder in bin/, converts MPEG audio
% (Layers I, II, III) or a WAV file into a 16-bit PCM WAV file.
