#!/bin/sh
# bench_pitch.sh OCTAVE_CLI MEX_DIR CHECKER: makes a 10-minute 16 kHz 16-bit
# speech recording (espeak-ng sentences, repeated by sox) and prints, as
# real-time factors with the peak memory of each: contourTrackGate with one
# output (single-threaded, held to one core), Praat's autocorrelation pitch
# held to the same core, and Praat on all cores. Then CHECKER
# (bench_pitch_check) runs the fast and the direct tracker on the same
# samples and says whether their outputs, and contourTrackGate's contour,
# are the same bits. Not a test: it never fails on a number.
set -e
octave=$1; mexdir=$2; checker=$3
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Praat and espeak-ng's audio library keep their settings files here, not in
# the user's home.
HOME=$work; export HOME
[ -n "$XDG_RUNTIME_DIR" ] || { XDG_RUNTIME_DIR=$work; export XDG_RUNTIME_DIR; }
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
sox "$work/long.wav" -t raw -e signed -b 16 "$work/long.s16"
echo "recording: $(soxi -D "$work/long.wav") s, 16000 Hz, 16 bits, mono"
core=$(($(nproc) - 1))

# peak resident memory in MB recorded by GNU time in file $1 (its last line)
megabytes() { awk 'END { printf "%.0f", $1 / 1024 }' "$1"; }

echo "contourTrackGate, one output, single-threaded, held to core $core:"
/usr/bin/time -f %M -o "$work/ours.rss" taskset -c "$core" "$octave" --norc --no-history --no-window-system --quiet \
  --eval "addpath('$mexdir', '$here/../support'); bench_file = '$work/long.wav'; bench_contour = '$work/contour.f64'; source('$here/bench_pitch.m');"
echo "  peak memory of the whole Octave process (reading the file included): $(megabytes "$work/ours.rss") MB"
echo "Praat, held to core $core:"
/usr/bin/time -f %M -o "$work/praat1.rss" taskset -c "$core" praat --no-pref-files --run "$here/praat_time.praat" "$work/long.wav"
echo "  peak memory of the whole process: $(megabytes "$work/praat1.rss") MB"
echo "Praat, all $(nproc) cores:"
/usr/bin/time -f %M -o "$work/praatn.rss" praat --no-pref-files --run "$here/praat_time.praat" "$work/long.wav"
echo "  peak memory of the whole process: $(megabytes "$work/praatn.rss") MB"
echo "fast and direct tracker on the same samples (the direct one takes a while):"
"$checker" "$work/long.s16" 16000 "$work/contour.f64"
