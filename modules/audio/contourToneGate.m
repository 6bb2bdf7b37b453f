% CONTOURTONEGATE Tone synthesis that follows a pitch contour in semitones.
%
%   y = contourToneGate(pitch, pitchRate, fs)
%
%   Scale: y lies in [-0.8, 0.8], not in integer sample values. Multiply it first, e.g.
%   round(y * 2^15), for modules that take integer samples: rateChangeGate and neighbourMeanGate
%   round y itself to -1, 0 and 1.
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

%!test
%! % A3 (220 Hz) for two values, silence, E4 for two, 40 values per second at 8 kHz: whole
%! % periods of 0.8 sin(2 pi j / P), P = round(fs / f) = 36 and 24
%! y = contourToneGate([57 57 0 64 64], 40, 8000);
%! one = @(P) 0.8 * sin(2 * pi * (0:P - 1)' / P);
%! % A3's 12th period starts at 396, before the silence is due at 400, and is finished;
%! % E4 starts at 600, and the 17th period would pass sample 1000
%! want = [repmat(one(36), 12, 1); zeros(168, 1); repmat(one(24), 16, 1); zeros(16, 1)];
%! assert(y, want, 1e-12);
%!error <pitchRate must be a finite number above 0> contourToneGate ([60 62], 0, 8000)

%!demo
%! % a contour gliding from A3 to A4 with vibrato, 100 values per second, at 8 kHz, over the
%! % spectrogram of the synthesized tone
%! fs = 8000;
%! t = (0:149) / 100;
%! pitch = 57 + 12 * t / 1.5 + 0.5 * sin(2 * pi * 5 * t);
%! pitch(71:80) = 0;                              % 100 ms of silence
%! y = contourToneGate(pitch, 100, fs);
%! S = magnitudeSonogramGate(round(y * 2^15), 256, 192, 1024, 1);
%! ts = (128 + 64 * (0:columns(S) - 1)) / fs;
%! f = (0:512) * fs / 1024;
%! clf;
%! imagesc(ts, f, 20 * log10(S + 1), [60 140]);
%! axis xy;
%! ylim([0 1000]);
%! hold on;
%! hz = 440 * 2 .^ ((pitch - 69) / 12);
%! hz(pitch == 0) = NaN;
%! plot(t + 0.005, hz, 'r--', 'linewidth', 1.5);
%! hold off;
%! c = colorbar;
%! ylabel(c, 'Magnitude (dB)');
%! xlabel('Time (s)');
%! ylabel('Frequency (Hz)');
%! title('Tone from a contour (red dashed) and its spectrogram');
