#!/bin/sh
# demo.sh BUILD_DIR: tracks the pitch of the shipped speech recording in
# Octave with the built modules and prints a summary of the contour.
build=${1:-build}
here=$(cd "$(dirname "$0")/.." && pwd)
mexdir=$(cd "$build/mex" && pwd) || exit 1
cd "$here/examples" && exec octave-cli --norc --no-history --no-window-system --quiet \
  --eval "addpath('$mexdir'); track_pitch"
