#!/bin/sh
# run_battery.sh OCTAVE_CLI MEX_DIR: runs the bad-input battery on every
# built module, each in its own octave-cli under a time limit, at most as
# many at a time as there are cores, so a crash or hang of one module fails
# this test instead of the runner.
octave=$1; mexdir=$2
here=$(cd "$(dirname "$0")" && pwd)

# --one OCTAVE_CLI MEX_DIR NAME: one module, run from the work folder.
if [ "$1" = "--one" ]; then
  octave=$2; mexdir=$3; name=$4
  mkdir "$name.d" && cd "$name.d" || exit 1
  timeout -k 5 300 "$octave" --norc --no-history --no-window-system --quiet \
    --eval "addpath('$mexdir'); addpath('$here'); battery('$name');" \
    > "../$name.log" 2>&1 </dev/null
  echo $? > "../$name.rc"
  exit 0
fi

work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1

ls "$mexdir" | sed -n 's/\.mex$//p' > modules.txt
[ -s modules.txt ] || { echo "no modules found in $mexdir"; exit 1; }
jobs=$(nproc 2>/dev/null || echo 2)
xargs -P "$jobs" -I{} "$here/run_battery.sh" --one "$octave" "$mexdir" {} < modules.txt

status=0
while read -r name; do
  rc=$(cat "$name.rc" 2>/dev/null || echo missing)
  if [ "$rc" = 0 ] && grep -q "^$name: [0-9]* calls" "$name.log"; then
    grep "^$name: [0-9]* calls" "$name.log"
  else
    echo "FAILED: $name (exit $rc; 124 means it hung)"
    tail -n 20 "$name.log"
    status=1
  fi
done < modules.txt
exit $status
