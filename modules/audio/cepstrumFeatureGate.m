% CEPSTRUMFEATUREGATE MFCC features of a wave: cepstral coefficients, log energy, deltas per frame.
%   mfcc = cepstrumFeatureGate(y, fs, mp)
%
%   Inputs
%     y    samples of one channel, a row or a column (integer sample values, 8-bit -128..127 or
%          16-bit -32768..32767); pass x(:, 1) or mean(x, 2) of a stereo recording.
%     fs   sample rate in Hz, a real number: required, but not used (the bands are fixed FFT bins).
%     mp   structure with all of these fields, each a number (truncated to a whole number);
%          "Field not exist!" when one is missing:
%            frameSize  samples per frame, the FFT length: a power of two of at least the right edge
%                       of the last band used (5 for 1 band, 23 for 10, 108 for 20: so 8, 32, 128).
%            overlap    samples shared by neighbouring frames, 0 .. frameSize - 1.
%            tbfNum     triangular bands used, 1 .. 20.
%            cepsNum    cepstral coefficients c1 .. c(cepsNum), 0 or more (also above tbfNum).
%            useEnergy  1: the log energy of each frame after them; 0: not.
%            useDelta   1: the deltas of all those rows after them; 0: not.
%
%   Outputs
%     mfcc  (cepsNum + useEnergy) x F matrix, twice as many rows with deltas, one column per frame;
%           F = ceil(n / hop) frames for n samples, hop = frameSize - overlap. The steps:
%           pre-emphasis of all of y, p(1) = y(1), p(i) = y(i) - 0.95 y(i - 1); frame j (from 0)
%           holds p from sample j hop - overlap + 1 on, zeros outside p; log energy
%           log10(mean(frame .^ 2)) before any window; the Hamming window applied twice (in double,
%           then again in single precision); magnitudes M of the frame's FFT in single precision;
%           band b sums M under a triangle (left, centre, right) of 1-based positions in M (1 is
%           bin 0), the same at every fs and frameSize: (2b - 1, 2b + 1, 2b + 3) for b = 1 .. 10,
%           then (23 27 31) (27 31 35) (31 35 40) (35 40 46) (40 46 55) (46 55 61) (55 61 70)
%           (61 70 81) (70 81 93) (81 93 108), weights rising from 0 at left to 1 at centre and
%           falling to 0 at right; its value is e = log(sum^2); c_m = sum over bands j of
%           e_j cos(pi m (j - 0.5) / tbfNum). Deltas of each row f over frames:
%           (f(t + 1) - f(t - 1) + 2 (f(t + 2) - f(t - 2))) / 10, f 0 beyond both ends. A frame
%           of zeros has a log energy of -Inf and NaN or infinite cepstra.
%
%   It refuses a y with more than one row and column, an mp that is not a structure or lacks a
%   field, values outside the ranges above (for useDelta: "Unsupported mp.useDelta!"), and frame
%   or feature matrices of more than 2^27 values with an error; inputs after the third are
%   ignored. It prints nothing.
%
%   Example:
%     [y, fs, nbits] = soundFileLoadGate('examples/speech.wav');
%     mp = struct('frameSize', 256, 'overlap', 128, 'tbfNum', 20, 'cepsNum', 12);
%     mp.useEnergy = 1; mp.useDelta = 1;
%     mfcc = cepstrumFeatureGate(y * 2^(nbits - 1), fs, mp);
%     size(mfcc)                  % [26 736]: c1 .. c12, log energy, 13 deltas; ceil(94187 / 128)
%
%   See also highBoostGate, frameSplitGate, frameMagnitudeGate, magnitudeSonogramGate.
