#!/bin/sh
# Makes speech.wav: a short English sentence spoken by espeak-ng, as a
# 16 kHz, 16-bit, mono WAV file. Needs espeak-ng and sox.
set -e
here=$(cd "$(dirname "$0")" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
espeak-ng -v en-us -s 150 -p 50 -w "$tmp/raw.wav" \
  "The quick brown fox jumps over the lazy dog. Pitch tracking follows the voice."
sox "$tmp/raw.wav" -r 16000 -b 16 -c 1 "$here/speech.wav"
