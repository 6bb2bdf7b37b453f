#!/bin/sh
# bench_corpus.sh OCTAVE_CLI MEX_DIR UNPACKER [FILES]: a corpus of FILES
# (default 200) short MP3 files (espeak-ng saying three digits in several
# voices and speeds, 16 kHz mono, encoded by lame), then, serial beside all
# cores:
#   - every file converted to WAV by audioUnpacker, one process per file,
#     with xargs -P 1 and with xargs -P "$(nproc)";
#   - every WAV analysed in Octave (soundFileLoadGate, contourTrackGate and
#     cepstrumFeatureGate) with cellfun and with the parallel package's
#     parcellfun on nproc processes.
# Then the same for 2 x nproc long files (the short ones joined, about five
# minutes each), where the work outweighs starting a process. Prints the
# seconds of each and the speed-up, and whether the parallel runs give the
# same WAV files and the same results. Not a test: it never fails
# on a number.
set -e
octave=$1; mexdir=$2; unpacker=$3; count=${4:-200}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# espeak-ng's audio library keeps its settings here, not in the user's home.
HOME=$work; export HOME
[ -n "$XDG_RUNTIME_DIR" ] || { XDG_RUNTIME_DIR=$work; export XDG_RUNTIME_DIR; }
cores=$(nproc)
mkdir "$work/mp3"

# The corpus (made on all cores, not timed).
words="zero one two three four five six seven eight nine"
voices="en-us en-us+f3 en+m3 en-gb+f2 en+m7"
speeds="120 150 175 200 230"
i=0
for s in $speeds; do for v in $voices; do for w in $words; do
  [ "$i" -lt "$count" ] || break 3
  i=$((i + 1))
  echo "$i $v $s $w $(echo $words | cut -d ' ' -f $((i % 10 + 1))) $(echo $words | cut -d ' ' -f $((i * 7 % 10 + 1)))"
done; done; done > "$work/list.txt"
xargs -P "$cores" -L 1 sh -c '
  espeak-ng -v "$2" -s "$3" -w "$0/mp3/$1.tmp.wav" "$4 $5 $6" &&
  sox "$0/mp3/$1.tmp.wav" -r 16000 -b 16 -c 1 "$0/mp3/$1.wav" &&
  lame --quiet "$0/mp3/$1.wav" "$0/mp3/$1.mp3" && rm "$0/mp3/$1.tmp.wav" "$0/mp3/$1.wav"' "$work" \
  < "$work/list.txt"

now() { date +%s.%N; }
# convert FROM P OUT: every MP3 of FROM to OUT/NAME.wav, P processes at a time
convert() {
  ls "$1"/*.mp3 | xargs -P "$2" -I{} sh -c \
    '"$0" "$1" "$2/$(basename "$1" .mp3).wav" > /dev/null' "$unpacker" {} "$3"
}
# run KIND FROM: both conversions of the MP3 files of FROM, then both
# analyses of the WAV files
run() {
  rm -rf "$work/serial" "$work/parallel"
  mkdir "$work/serial" "$work/parallel"
  t0=$(now); convert "$2" 1 "$work/serial"; t1=$(now); convert "$2" "$cores" "$work/parallel"; t2=$(now)
  same=same
  for f in "$work"/serial/*.wav; do
    cmp -s "$f" "$work/parallel/$(basename "$f")" || same=different
  done
  seconds=$(for f in "$work"/serial/*.wav; do soxi -D "$f"; done | awk '{ s += $1 } END { printf "%.0f", s }')
  echo "$1: $(ls "$2"/*.mp3 | wc -l) MP3 files, $seconds s of speech; $cores cores"
  awk -v a="$t0" -v b="$t1" -v c="$t2" -v n="$cores" -v same="$same" 'BEGIN {
    printf "  audioUnpacker, xargs -P 1: %.2f s; xargs -P %d: %.2f s; speed-up %.2f (%s WAV files)\n",
           b - a, n, c - b, (b - a) / (c - b), same }'
  "$octave" --norc --no-history --no-window-system --quiet \
    --eval "corpus_folder = '$work/serial'; addpath('$mexdir', '$here'); source('$here/bench_corpus.m');"
}
run "short files" "$work/mp3"

# Long files, where the work outweighs starting a process: 2 x cores files
# of about five minutes each, the short ones joined (each share 16 times).
mkdir "$work/long"
ls "$work"/serial/*.wav | awk -v n=$((2 * cores)) '{ print > sprintf("'"$work"'/long/%02d.list", NR % n) }'
ls "$work"/long/*.list | xargs -P "$cores" -I{} sh -c '
  l=$1; parts=$(cat "$l"); all=""; for k in $(seq 16); do all="$all $parts"; done
  sox $all "${l%.list}.wav" && lame --quiet "${l%.list}.wav" "${l%.list}.mp3" && rm "${l%.list}.wav" "$l"' sh {}
run "long files" "$work/long"
