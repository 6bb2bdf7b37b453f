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
%   trendCurveGate           - Least-squares polynomial fit of the points of every call so far.
%   adaptiveSolverBulk       - Least-squares solution of A*X = B, continuing earlier calls.
%   adaptiveSolver           - One recursive least-squares update per call, continuing.
%   adaptiveSolverStep       - One recursive least-squares update, returning the parameters.
%   The estimates carry over from call to call; "clear NAME" starts afresh.
%
% Neighbours and distances
%   closestSamplesGate       - k nearest neighbours (kNN) of each column.
%   allPairsGapGate          - L1 or Euclidean distance matrix, as pdist2.
%   allPairsSquaredGapGate   - Squared Euclidean distance matrix.
%
% Vector utilities
%   middleValueGate          - Median of a vector.
%   middleSmoothGate         - Running median filter, the ends kept.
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
%
% Choosing an end-point detector (voice activity detection): all take one channel, fs in Hz.
% "Integer" samples are whole values (16-bit -32768..32767), not the [-1, 1) of
% soundFileLoadGate; such detectors refuse a wave whose samples all lie within [-1, 1].
%   detector                  takes                   returns                        index base
%   loudnessEdgeGate          y, fs, nbits, epdParam  first, last sample and frame   1-based
%   loudnessSlopeEdgeGate     y, fs, nbits, epdParam  first, last sample and frame   1-based
%   loudnessEdgeAltGate       wave, fs                begin, end frame of every run  1-based
%   loudnessCrossingEdgeGate  wave, fs, unused        first, last sample             1-based
%   utteranceBoundsGate       wave, fs, nbits         first, last sample             1-based
%   handsetSpeechEdgeGate     wave, fs, nbits         first, last sample             0-based
%   loudnessCutoffGate        frame volumes           a volume threshold             no index
%   detector                  frame, hop (samples)        samples            when nothing found
%   loudnessEdgeGate          fix(fs/62.5), no overlap    integer            1 x 0
%   loudnessSlopeEdgeGate     fix(fs/62.5), no overlap    integer            1 x 0
%   loudnessEdgeAltGate       512, 320 at any rate        integer            1 x 0
%   loudnessCrossingEdgeGate  320, 80 at any rate         integer            1 x 0
%   utteranceBoundsGate       256, 170 at any rate        any scale          1 x 0
%   handsetSpeechEdgeGate     256, 128 at any rate        any scale          [-1 -1]
%   loudnessCutoffGate        reads the first 5 volumes   volumes            512 (outside 128..2560)
%   (fix(fs/62.5) is 256 samples, 16 ms, at 16 kHz; epdParam changes it and the thresholds.)
%   detector                  use it for
%   loudnessEdgeGate          words or phrases in silence, with frame indices too; tunable
%   loudnessSlopeEdgeGate     the same, keeping weak fricatives (s, f) at the edges
%   loudnessEdgeAltGate       several words in one recording: every run of speech
%   loudnessCrossingEdgeGate  keeping unvoiced sounds at the edges (steady noise is kept too)
%   utteranceBoundsGate       a sentence, with samples at any scale ([-1, 1] too)
%   handsetSpeechEdgeGate     short handset recordings: skips the first 0.2 s and steady hiss
%   loudnessCutoffGate        a threshold from the background volume, for a detector of your own
%
% Choosing a DTW (dynamic time warping) variant: all return [minDistance, dtwPath, dtwTable];
% 2147483647 and a 2 x 0 path when no path exists; paths of 1-based (vec1; vec2) frames.
% Type-1 steps reach cell (i, j) from (i-1, j-1), (i-2, j-1), (i-1, j-2); type 2 from
% (i-1, j-1), (i-1, j), (i, j-1); type 3 from (i-1, j), (i-1, j-1).
%   variant                 steps   cells, bound              corners by default
%   pathAlignAlphaGate      type 1  band of slopes 1/2 to 2   start and end fixed
%   pathAlignBetaGate       type 2  the same band, distBound  start and end fixed
%   pathAlignGammaGate      type 3  whole table, no bound     start fixed, end free
%   pathAlignFullGridGate   type 1  whole table, no bound     start and end fixed
%   pathAlignAlphaBiasGate  type 1  band, lowerBound          start and end fixed; step weights
%   variant                 use it for
%   pathAlignAlphaGate      isolated words against templates, lengths within 2:1 (its bound
%                           caps every cell of the band, not only the path)
%   pathAlignBetaGate       paths that visit every frame of both; its sums are larger
%   pathAlignGammaGate      each frame of vec1 used once: a query against the start of vec2
%   pathAlignFullGridGate   pathAlignAlphaGate's result with the whole dtwTable filled in
%   pathAlignAlphaBiasGate  costs or factors per step, e.g. aWeight [1 0 1] favours the diagonal
% NaN features (a frame of digital silence) give no path, NaN or a wrong distance: dither the
% wave first (wave = wave + randi([-1 1], size(wave));), see "help pathAlignAlphaGate".
%
% The module for each common task
%   reading a WAV file: soundFileLoadGate, then multiply by 2^(nbits-1)
%   pitch tracking (f0): contourTrackGate; pitch functions: periodicityTableGate
%   spectrogram: magnitudeSonogramGate; spectrum of each frame: frameSpectrumGate
%   MFCC: cepstrumFeatureGate
%   end points, voice activity, silence: loudnessEdgeGate (table above)
%   isolated-word recognition: cepstrumFeatureGate, then pathAlignAlphaGate per template
%   melody or pitch-vector matching: stretchMatchGate, pathAlignGammaGate
%   resampling: rateChangeGate; filtering: linearRecurrenceGate; pre-emphasis: highBoostGate
%   framing: frameSplitGate; zero crossings: crossingCountGate
%   echo: reflectionGate, multiEchoGate, blendEchoLoopGate, softEchoLoopGate
%   tones from notes or a pitch contour: melodyToneGate, contourToneGate
%   clustering (k-means): centroidGroupingGate
%   GMM log likelihood: mixtureScoreGate; Gaussian densities: bellDensityGate
%   nearest neighbours (kNN): closestSamplesGate; distance matrices: allPairsGapGate
%   regression, polynomial fit: trendCurveGate (clear trendCurveGate first), adaptiveSolverBulk
%   median filter: middleSmoothGate; median: middleValueGate
%   HoG features of an image: gradientHistogramGate
%   sparse data files (label index:value): sparseRowsLoadGate, sparseRowsSaveGate
%   best path through a score grid (Viterbi): gridPathScoreGate
