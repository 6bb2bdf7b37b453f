% RATECHANGEGATE Resample a wave to another sample rate by linear interpolation (rate conversion).
%   y2 = rateChangeGate(y1, fs1, fs2)
%
%   Inputs
%     y1   samples of one channel at fs1, a row or a column: integer sample values (8-bit
%          -128..127 or 16-bit -32768..32767); other values are rounded to whole numbers (halves
%          away from zero) first.
%     fs1  sample rate of y1 in Hz, a number of 1 or more (truncated to a whole number).
%     fs2  sample rate of y2 in Hz, a number of 1 or more (truncated to a whole number).
%
%   Outputs
%     y2   row of fix(fs2 * (n - 1) / fs1) + 1 whole-number samples for n samples in y1 (1 x 0 for
%          an empty y1): y2(i) is y1 interpolated linearly at the 0-based position
%          (i - 1) * fs1 / fs2 and rounded, halves away from zero, as
%          round(interp1(0:n-1, y1, (i - 1) * fs1 / fs2)). Both ends are kept: y2(1) is y1(1), and
%          y2(end) is y1(end) even where the last position falls short of the end.
%
%   It refuses a y1 with more than one row and column, an fs1 or fs2 below 1 and an output of
%   more than 2^27 samples with an error; it takes exactly three inputs. It prints nothing.
%
%   Example:
%     rateChangeGate([0 10 20 31], 8000, 16000)       % [0 5 10 15 20 26 31]
%     rateChangeGate([0 10 20 30 40], 16000, 8000)    % [0 20 40]
%
%   See also melodyToneGate, contourToneGate, linearRecurrenceGate.
