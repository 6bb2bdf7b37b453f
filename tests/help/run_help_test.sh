#!/bin/sh
# run_help_test.sh OCTAVE_CLI MEX_DIR SOURCE_DIR MODULES: runs help_test.m in
# one octave-cli from a scratch copy of the repository folder (its examples
# and the build's module folder, linked), with a fresh home folder and a
# temporary folder of its own; MODULES is the comma-separated module list.
octave=$1; mexdir=$2; source=$3; modules=$4
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/repo/build" "$work/home" "$work/tmp" || exit 1
ln -s "$source/examples" "$work/repo/examples" &&
  ln -s "$mexdir" "$work/repo/build/mex" || exit 1
cd "$work/repo" || exit 1
HOME=$work/home; TMPDIR=$work/tmp; export HOME TMPDIR
unset XDG_CONFIG_HOME XDG_DATA_HOME
timeout -k 10 540 "$octave" --norc --no-history --no-window-system --quiet \
  --eval "addpath('$here'); help_test('$modules');" </dev/null
