#!/bin/sh
# demo.sh BUILD_DIR: runs the example in Octave with the built modules.
build=${1:-build}
here=$(cd "$(dirname "$0")/.." && pwd)
mexdir=$(cd "$build/mex" && pwd)
cd "$here/examples" && exec octave-cli --norc --no-history --no-window-system --quiet \
  --eval "addpath('$mexdir'); vector_demo"
