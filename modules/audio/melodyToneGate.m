% MELODYTONEGATE Tone synthesis of a melody: notes of given pitch and duration.
%
%   y = melodyToneGate(notePitch, noteDuration, fs)
%
%   Scale: y lies in [-0.8, 0.8], not in integer sample values. Multiply it first, e.g.
%   round(y * 2^15), for modules that take integer samples: rateChangeGate and neighbourMeanGate
%   round y itself to -1, 0 and 1.
%
%   Inputs
%     notePitch     the pitch of each note in semitones (69 is 440 Hz, 60 middle C), all elements
%                   of an array of any shape in column order; 0, NaN and Inf are rests.
%     noteDuration  the duration of each note in seconds, finite and 0 or more; at least as many
%                   elements as notePitch (further ones are ignored).
%     fs            sample rate in Hz, a number of 1 or more (truncated to a whole number).
%
%   Outputs
%     y             column of fix(sum of the durations x fs) samples in [-0.8, 0.8] (not integer
%                   sample values). Note k is due from sample floor(fs * sum(noteDuration(1:k-1)))
%                   + 1. From sample 1 on, each step takes the note due at that sample: a note of
%                   pitch p gives one whole period of 0.8 sin(2 pi j / P), j = 0 .. P - 1, with
%                   P = round(fs / (440 * 2^((p - 69) / 12))) samples; a rest (or a P of 0) gives
%                   silence up to the next note's sample. A period begun is finished, so a note
%                   starts at the first period end at or after its sample; a period that would pass
%                   the end of y ends the tone, and the rest of y stays 0.
%
%   It refuses fewer durations than pitches, a negative, NaN or infinite duration, an fs below 1
%   and an output of more than 2^27 samples with an error; it takes exactly three inputs. It
%   prints nothing.
%
%   Example:
%     y = melodyToneGate([69 0 81], [0.01 0.005 0.01], 8000);   % A4 (440 Hz), a rest, A5
%     size(y)                     % [200 1]
%     y(1:4)'                     % [0 0.2736 0.5142 0.6928], 0.8 * sin(2 * pi * (0:3) / 18)
%
%   See also contourToneGate, contourTrackGate, rateChangeGate.

%!test
%! % 50 ms of C4 then of C5 at 16 kHz: whole periods of 0.8 sin(2 pi j / P), P = round(fs / f)
%! y = melodyToneGate([60 72], [0.05 0.05], 16000);
%! P = round(16000 ./ (440 * 2 .^ (([60 72] - 69) / 12)));
%! one = @(P) 0.8 * sin(2 * pi * (0:P - 1)' / P);
%! % C4's 14th period starts at sample 793, before C5 is due at 800, and is finished;
%! % the 25th period of C5 would pass sample 1600 and is not begun
%! want = [repmat(one(P(1)), 14, 1); repmat(one(P(2)), 24, 1); 0; 0];
%! assert(P, [61 31]);
%! assert(y, want, 1e-12);
%!error <noteDuration must have at least 2 elements> melodyToneGate ([60 62], 0.1, 8000)
%!error <finite durations of 0 or more> melodyToneGate (60, -0.1, 8000)

%!demo
%! % A4 (440 Hz) for 10 ms, a rest of 5 ms, E5 for 10 ms at 8 kHz: a period begun is finished
%! fs = 8000;
%! y = melodyToneGate([69 0 76], [0.01 0.005 0.01], fs);
%! t = 1000 * (0:numel(y) - 1) / fs;
%! clf;
%! plot(t, y, '.-');
%! hold on;
%! plot([10 15; 10 15], [-1 -1; 1 1], 'k--');     % where the rest and E5 are due
%! hold off;
%! ylim([-1 1]);
%! xlabel('Time (ms)');
%! ylabel('Amplitude');
%! title('melodyToneGate: A4, rest, E5 (dashed: notes due)');
