#!/bin/sh
# run_help_test.sh OCTAVE_CLI MEX_DIR MODULES: runs help_test.m in one
# octave-cli with nothing but the module folder MEX_DIR on the path, from an
# empty scratch folder outside the repository, with a fresh home folder and
# a temporary folder of its own; MODULES is the comma-separated module list.
octave=$1; mexdir=$(cd "$2" && pwd) || exit 1; modules=$3
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/use" "$work/home" "$work/tmp" || exit 1
cd "$work/use" || exit 1
HOME=$work/home; TMPDIR=$work/tmp; export HOME TMPDIR
unset XDG_CONFIG_HOME XDG_DATA_HOME
timeout -k 10 540 "$octave" --norc --no-history --no-window-system --quiet \
  --eval "addpath('$here'); help_test('$modules', '$mexdir');" </dev/null
