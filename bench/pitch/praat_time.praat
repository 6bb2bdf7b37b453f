# praat --run praat_time.praat FILE: times Praat's autocorrelation pitch
# (10 ms step, 50 to 800 Hz) on a sound file, best of three.
form Time
  sentence infile
endform
sound = Read from file: infile$
duration = Get total duration
best = 1e9
for run to 3
  selectObject: sound
  stopwatch
  pitch = To Pitch (ac): 0.01, 50, 15, "no", 0.03, 0.45, 0.01, 0.35, 0.14, 800
  t = stopwatch
  if t < best
    best = t
  endif
  removeObject: pitch
endfor
writeInfoLine: "  To Pitch (ac): ", fixed$(best, 2), " s for ", fixed$(duration, 0), " s of audio (best of 3), real-time factor ", fixed$(best / duration, 4)
