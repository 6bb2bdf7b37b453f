% SOUNDFILELOADGATE Read a WAV file, as audioread: 8- or 16-bit PCM or mu-law samples, rate, bits.
%   y = soundFileLoadGate(waveFile)
%   [y, fs, nbits] = soundFileLoadGate(waveFile)
%
%   Inputs
%     waveFile  the name of a WAV file, a character row (relative to the current folder, or
%               absolute).
%
%   Outputs
%     y         column of all samples scaled to [-1, 1) (sample value / 2^(nbits - 1)), channels
%               interleaved (left, right, left, ... for stereo) as reshape(audioread(f).', [], 1);
%               reshape(y, ch, []).' gives one column per channel (ch = audioinfo(f).NumChannels).
%               Multiply by 2^(nbits - 1) for the integer sample values the other modules take.
%     fs        sample rate in Hz.
%     nbits     bits per sample: 8 or 16 (16 for mu-law).
%
%   Only whole sample frames are returned; a file cut short inside its data, or written to a pipe
%   with a placeholder data size, gives the whole frames it holds. At most 2^27 samples are read.
%   A file that cannot be read prints "Cannot read <path>!" and raises an error that says why (no
%   such file, a folder, not a WAV file, no fmt or data chunk, an empty data chunk, ...); other
%   formats (24-bit, float, ...) are refused with "Unsupported WAV format". It writes no file.
%
%   Example:
%     [y, fs, nbits] = soundFileLoadGate('examples/speech.wav');
%     [numel(y), fs, nbits]                           % [94187 16000 16]
%     isequal(y, audioread('examples/speech.wav'))    % 1
%     f = [tempname() '.wav']; audiowrite(f, [0.5 -0.5; 0.25 -0.25], 8000);
%     y = soundFileLoadGate(f); delete(f); y'         % [0.5 -0.5 0.25 -0.25]: channels interleaved
%
%   See also contourTrackGate, cepstrumFeatureGate, magnitudeSonogramGate.
