% REFLECTIONGATE Echo of a wave by a feedback delay: out(t) = wave(t) + gain out(t - d).
%   out = reflectionGate(wave, fs, delay, gain)
%
%   Inputs
%     wave   samples of one channel, a row or a column; pass x(:, 1) or mean(x, 2) of a stereo
%            recording.
%     fs     sample rate in Hz, a number of 1 or more (truncated to a whole number).
%     delay  echo delay in seconds, 0 or more: d = round(delay * fs) samples, halves away from zero.
%     gain   feedback gain, the first element of a real double array (0.5: each echo at half the
%            level of the one before).
%
%   Outputs
%     out    column of the wave's length: out(t) = wave(t) for t <= d, then
%            out(t) = wave(t) + gain out(t - d), as filter(1, [1 zeros(1, d - 1) -gain], wave(:));
%            wave(:) unchanged for d = 0 or d at least the wave's length.
%
%   It refuses a wave with more than one row and column, an fs below 1, a negative or NaN delay
%   and an empty gain with an error; it takes exactly four inputs. It prints nothing.
%
%   Example:
%     out = reflectionGate([1 0 0 0 0 0], 1000, 0.002, 0.5);  % a delay of 2 samples at 1 kHz
%     out'                        % [1 0 0.5 0 0.25 0]
%
%   See also multiEchoGate, blendEchoLoopGate, softEchoLoopGate, linearRecurrenceGate.
