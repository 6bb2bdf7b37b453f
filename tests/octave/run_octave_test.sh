#!/bin/sh
# run_octave_test.sh OCTAVE_CLI MEX_DIR SCRIPT: runs one Octave test script in a
# fresh octave-cli (modules and shared test helpers on the path) inside a
# scratch folder, removed afterwards; an error, crash or hang fails the test.
octave=$1; mexdir=$2; script=$3
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
# The programs a test starts (Praat, espeak-ng's audio library) keep their
# settings files here, not in the user's home.
HOME=$work; export HOME
[ -n "$XDG_RUNTIME_DIR" ] || { XDG_RUNTIME_DIR=$work; export XDG_RUNTIME_DIR; }
timeout -k 10 540 "$octave" --norc --no-history --no-window-system --quiet \
  --eval "addpath('$mexdir'); addpath('$here'); addpath('$(dirname "$script")'); source('$script');"
