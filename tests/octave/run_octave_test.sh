#!/bin/sh
# run_octave_test.sh OCTAVE_CLI MEX_DIR SCRIPT: runs one Octave test script in a
# fresh octave-cli (modules and shared test helpers on the path) inside a
# scratch folder, removed afterwards; an error, crash or hang fails the test.
octave=$1; mexdir=$2; script=$3
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
timeout -k 10 540 "$octave" --norc --no-history --no-window-system --quiet \
  --eval "addpath('$mexdir'); addpath('$here'); addpath('$(dirname "$script")'); source('$script');"
