# praat --run praatPitch.praat IN.wav OUT.txt FLOOR CEILING
# Writes one line per analysis frame: time in seconds and F0 in Hz (0 where
# Praat finds the frame unvoiced). Autocorrelation method, 10 ms step.
form Pitch
  sentence infile
  sentence outfile
  real floor 60
  real ceiling 700
endform
sound = Read from file: infile$
pitch = To Pitch (ac): 0.01, floor, 15, "no", 0.03, 0.45, 0.01, 0.35, 0.14, ceiling
n = Get number of frames
out$ = ""
for i to n
  t = Get time from frame number: i
  f = Get value in frame: i, "Hertz"
  if f = undefined
    f = 0
  endif
  out$ = out$ + fixed$(t, 6) + " " + fixed$(f, 3) + newline$
endfor
writeFile: outfile$, out$
