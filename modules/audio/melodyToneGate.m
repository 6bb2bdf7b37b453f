% MELODYTONEGATE Tone synthesis of a melody: sine notes of given pitch (semitones) and duration.
%   y = melodyToneGate(notePitch, noteDuration, fs)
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
