#!/bin/sh
# run_battery.sh OCTAVE_CLI MEX_DIR: runs the bad-input battery on every
# built module, each in its own octave-cli under a time limit, so a crash
# or hang of one module fails this test instead of the runner.
octave=$1; mexdir=$2
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
status=0; count=0
for mex in "$mexdir"/*.mex; do
  [ -e "$mex" ] || continue
  name=$(basename "$mex" .mex)
  count=$((count + 1))
  timeout -k 5 300 "$octave" --norc --no-history --no-window-system --quiet \
    --eval "addpath('$mexdir'); addpath('$here'); battery('$name');" \
    > "$work/$name.log" 2>&1 </dev/null
  rc=$?
  if [ $rc -eq 0 ] && grep -q "^$name: [0-9]* calls" "$work/$name.log"; then
    grep "^$name: [0-9]* calls" "$work/$name.log"
  else
    echo "FAILED: $name (exit $rc; 124 means it hung)"
    tail -n 20 "$work/$name.log"
    status=1
  fi
done
[ $count -gt 0 ] || { echo "no modules found in $mexdir"; exit 1; }
exit $status
