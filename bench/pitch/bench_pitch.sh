#!/bin/sh
# bench_pitch.sh OCTAVE_CLI MEX_DIR: makes a 10-minute 16 kHz 16-bit speech
# recording (espeak-ng sentences, repeated by sox), tracks its pitch with
# contourTrackGate and with Praat's autocorrelation pitch, and prints both
# times. Not a test: it never fails on a number.
set -e
octave=$1; mexdir=$2
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
i=0
for voice in "en-us 50" "en-us+f3 70" "en+m3 30" "en-gb+f2 60"; do
  set -- $voice
  i=$((i + 1))
  espeak-ng -v "$1" -p "$2" -w "$work/part$i.wav" \
    "Pitch tracking follows the voice from frame to frame. A long recording is cut into frames, and every frame gets its own pitch function. The candidates are joined by dynamic programming, and the contour is smoothed at the end."
done
sox "$work"/part*.wav -r 16000 -b 16 -c 1 "$work/block.wav" gain -3
seconds=$(soxi -D "$work/block.wav")
repeats=$(awk -v s="$seconds" 'BEGIN { print int(600 / s + 0.999999) - 1 }')
sox "$work/block.wav" "$work/long.wav" repeat "$repeats" trim 0 600
echo "recording: $(soxi -D "$work/long.wav") s, 16000 Hz, 16 bits, mono"
"$octave" --norc --no-history --no-window-system --quiet \
  --eval "addpath('$mexdir'); bench_file = '$work/long.wav'; source('$here/bench_pitch.m');" 2>&1 \
  | grep -v 'ignoring const execution_exception'
start=$(date +%s.%N)
praat --run "$here/praat_time.praat" "$work/long.wav"
end=$(date +%s.%N)
awk -v a="$start" -v b="$end" 'BEGIN { printf "praat (whole run, reading included): %.2f s\n", b - a }'
