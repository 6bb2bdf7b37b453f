% CONTOURTONEGATE Tone synthesis from a pitch contour: a sine following pitch values in semitones.
%   y = contourToneGate(pitch, pitchRate, fs)
%
%   Inputs
%     pitch      pitch values in semitones (69 is 440 Hz), all elements of an array of any shape in
%                column order, pitchRate of them per second (contourTrackGate gives 100 per second
%                at 16 kHz); 0, NaN and Inf are silence.
%     pitchRate  pitch values per second, a finite number above 0.
%     fs         sample rate in Hz, a number of 1 or more (truncated to a whole number).
%
%   Outputs
%     y          column of round(numel(pitch) * fs / pitchRate) samples in [-0.8, 0.8] (not integer
%                sample values). Value k is due from sample round((k - 1) * fs / pitchRate) + 1
%                (computed in single precision). From sample 1 on, each step takes the value due at
%                that sample: a pitch p gives one whole period of 0.8 sin(2 pi j / P),
%                j = 0 .. P - 1, with P = round(fs / (440 * 2^((p - 69) / 12))) samples; silence
%                (or a P of 0) runs up to the next value's sample. A period begun is finished; a
%                period that would pass the end of y ends the tone, and the rest of y stays 0.
%
%   It refuses a pitchRate that is not a finite number above 0, an fs below 1 and an output of
%   more than 2^27 samples with an error; it takes exactly three inputs. It prints nothing.
%
%   Example:
%     y = contourToneGate([69 69 0 0 81 81], 100, 8000);   % A4, silence, A5: 20 ms each
%     size(y)                     % [480 1]
%     [nnz(y(163:320)), max(y)]   % [0 0.7878]: the rest; the peak of a period of 18 or 9 samples
%
%   See also melodyToneGate, contourTrackGate, rateChangeGate.
