% SOUNDFILELOADGATE Reads a WAV audio file (PCM or mu-law), as audioread.
%
%   y = soundFileLoadGate(waveFile)
%   [y, fs, nbits] = soundFileLoadGate(waveFile)
%
%   Traps
%     Scaled samples: y lies in [-1, 1); the modules that take samples expect integer sample
%     values, so pass them y * 2^(nbits - 1). The rounding modules turn [-1, 1] values into -1,
%     0 and 1.
%     One column: a stereo file's channels come interleaved in one column (left, right, left,
%     ...), not one column per channel as audioread gives them; see y below.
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
%   audioread, audioinfo and audiowrite are core Octave.
%
%   Example:
%     f = fullfile(fileparts(which('soundFileLoadGate')), 'speech.wav');
%     [y, fs, nbits] = soundFileLoadGate(f);
%     [numel(y), fs, nbits]               % [94187 16000 16]
%     isequal(y, audioread(f))            % 1
%     x = y * 2^(nbits - 1);              % integer sample values, for the other modules
%     [min(x), max(x)]                    % [-25003 25046]
%     g = [tempname() '.wav']; audiowrite(g, [0.5 -0.5; 0.25 -0.25], 8000);
%     y = soundFileLoadGate(g); delete(g); y'   % [0.5 -0.5 0.25 -0.25]: channels interleaved
%
%   See also contourTrackGate, cepstrumFeatureGate, magnitudeSonogramGate.

%!test
%! % a stereo 16-bit and a mono 8-bit file written by audiowrite, read back as audioread does
%! f = [tempname() '.wav'];
%! unwind_protect
%!   x = (randi([-32768 32767], 50, 2)) / 32768;
%!   audiowrite(f, x, 11025, 'BitsPerSample', 16);
%!   [y, fs, nbits] = soundFileLoadGate(f);
%!   assert([fs, nbits], [11025, 16]);
%!   assert(y, reshape(audioread(f).', [], 1));
%!   assert(y, reshape(x.', [], 1));
%!   audiowrite(f, x(:, 1), 8000, 'BitsPerSample', 8);
%!   [y, fs, nbits] = soundFileLoadGate(f);
%!   assert([fs, nbits], [8000, 8]);
%!   assert(y, audioread(f));
%!   assert(y * 128, round(y * 128));
%! unwind_protect_cleanup
%!   delete(f);
%! end_unwind_protect

%!error <Input must be a string> soundFileLoadGate (42)
%!error <Format error> soundFileLoadGate ()

%!demo
%! f = fullfile(fileparts(which('soundFileLoadGate')), 'speech.wav');
%! [y, fs, nbits] = soundFileLoadGate(f);
%! x = y * 2^(nbits - 1);                        % integer sample values
%! clf;
%! plot((0:numel(x) - 1) / fs, x);
%! axis([0, numel(x) / fs, -2^(nbits - 1), 2^(nbits - 1)]);
%! xlabel('Time (s)'); ylabel('Amplitude (sample value)');
%! title(sprintf('speech.wav read by soundFileLoadGate: %d Hz, %d bits', fs, nbits));
