#!/bin/sh
# package_test.sh CMAKE BUILD_DIR PACKAGE OCTAVE_CLI MODULES: builds the Octave
# package PACKAGE (the octave-package target of BUILD_DIR), installs it with
# pkg install -local into a fresh home folder and checks it from a folder
# outside the repository (package_test.m: load, pkg test, help, examples,
# demos printed to PNG, describe, unload); then uninstalls it and checks that
# nothing of it is left. Everything happens in a scratch folder, removed
# afterwards.
cmake=$1; build=$(cd "$2" && pwd) || exit 1; package=$3; octave=$4; modules=$5
here=$(cd "$(dirname "$0")" && pwd)
help=$(cd "$here/../help" && pwd)
work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/use" "$work/home" "$work/tmp" "$work/png" || exit 1
HOME=$work/home; TMPDIR=$work/tmp; export HOME TMPDIR
unset XDG_CONFIG_HOME XDG_DATA_HOME
cd "$work/use" || exit 1
run_octave() {
  timeout -k 10 "$1" "$octave" --norc --no-history --no-window-system --quiet --eval "$2" </dev/null
}

"$cmake" --build "$build" --target octave-package > "$work/package.log" 2>&1 ||
  { cat "$work/package.log"; echo "FAILED: cmake --build --target octave-package"; exit 1; }
[ -s "$package" ] || { echo "FAILED: $package was not written"; exit 1; }

start=$(date +%s)
run_octave 900 "pkg install -local '$package'" ||
  { echo "FAILED: pkg install -local $package"; exit 1; }
echo "pkg install -local took $(($(date +%s) - start)) s"

status=0
run_octave 600 "addpath('$here', '$help'); package_test('$modules', '$work/png');" ||
  { echo "FAILED: the installed package"; status=1; }

# -local: as root, pkg uninstall would otherwise act on the global list.
run_octave 120 "pkg uninstall -local voxkit; assert(isempty(pkg('list', 'voxkit')));" ||
  { echo "FAILED: pkg uninstall voxkit"; status=1; }
left=$(find "$HOME" -iname '*voxkit*')
if [ -n "$left" ]; then
  echo "FAILED: pkg uninstall leaves:"; echo "$left"; status=1
fi
[ -z "$(ls -A "$work/use")" ] ||
  { echo "FAILED: the package's checks leave files in the current folder:"; ls -A "$work/use"; status=1; }
exit $status
