% RATECHANGEGATE Resampling (resample, rate conversion) by linear interpolation.
%
%   y2 = rateChangeGate(y1, fs1, fs2)
%
%   Rounding: y1 is rounded to whole numbers first, so samples in [-1, 1) from soundFileLoadGate
%   or audioread become -1, 0 and 1. Multiply them by 2^(nbits - 1) first (and divide y2 by it
%   after, for that scale).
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

%!test
%! % 8 kHz to 11025 Hz against round(interp1(...)): 641 samples give 883, the last at the end
%! y1 = round(3000 * sin(0.07 * (0:640)) .* cos(0.011 * (0:640)));
%! y2 = rateChangeGate(y1, 8000, 11025);
%! assert(y2, round(interp1(0:640, y1, (0:882) * 8000 / 11025)));
%!assert (rateChangeGate ([0.4 0.6 -0.7 0.2], 1, 1), [0 1 -1 0])   % values in [-1, 1] rounded
%!error <fs1 must be a number from 1> rateChangeGate (1:3, 0, 16000)
%!error <y1 must be a vector \(one channel\)> rateChangeGate (ones (2, 3), 8000, 16000)

%!demo
%! % 4 ms of a 440 Hz tone at 8 kHz, resampled to 20 kHz and to 3 kHz
%! t1 = (0:32) / 8000;
%! y1 = round(10000 * sin(2 * pi * 440 * t1));
%! up = rateChangeGate(y1, 8000, 20000);
%! down = rateChangeGate(y1, 8000, 3000);
%! clf;
%! plot(1000 * t1, y1, 'o-', 1000 * (0:numel(up) - 1) / 20000, up, '.', ...
%!      1000 * (0:numel(down) - 1) / 3000, down, 's');
%! ylim([-11000 15000]);
%! legend('8 kHz (input)', '20 kHz', '3 kHz', 'location', 'north', 'orientation', 'horizontal');
%! xlabel('Time (ms)');
%! ylabel('Sample value');
%! title('rateChangeGate: a 440 Hz tone resampled');
