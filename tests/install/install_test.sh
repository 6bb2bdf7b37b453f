#!/bin/sh
# install_test.sh CMAKE BUILD_DIR OCTAVE_CLI SOURCE_DIR MODULES: installs the
# build into a temporary prefix and checks what lands there (each module of
# the comma-separated MODULES list with its help file, the index, the example
# recording, and audioUnpacker, nothing else, none of them tied to the build
# folder), then calls a module on the installed recording, help, lookfor and
# audioUnpacker from the installed copy, in a folder outside the repository
# with a fresh home folder. The prefix is removed afterwards.
cmake=$1; build=$(cd "$2" && pwd); octave=$3; source=$4; modules=$5
work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
lib=$prefix/lib/voxkit
status=0
fail() { echo "FAILED: $*"; status=1; }

"$cmake" --install "$build" --prefix "$prefix" > "$work/install.log" 2>&1 ||
  { cat "$work/install.log"; echo "FAILED: cmake --install"; exit 1; }

# What lands in the prefix: exactly these files.
{
  for m in $(echo "$modules" | tr , ' '); do
    echo "lib/voxkit/$m.m"
    echo "lib/voxkit/$m.mex"
  done
  echo lib/voxkit/Contents.m
  echo lib/voxkit/speech.wav
  echo bin/audioUnpacker
} | sort > "$work/expected.txt"
(cd "$prefix" && find . -type f | sed 's|^\./||' | sort) > "$work/installed.txt"
diff "$work/expected.txt" "$work/installed.txt" > "$work/diff.txt" ||
  { fail "the installed files differ from the expected ones (< missing, > extra):"; cat "$work/diff.txt"; }
[ -x "$prefix/bin/audioUnpacker" ] || fail "bin/audioUnpacker is not executable"

# No installed binary finds anything through the build folder: no run path
# into it, no library resolved from it.
for f in "$lib"/*.mex "$prefix/bin/audioUnpacker"; do
  if readelf -d "$f" 2>/dev/null | grep -E 'R(UN)?PATH' | grep -q "$build"; then
    fail "$f has a run path into the build folder"
  fi
  if ldd "$f" 2>/dev/null | grep -q "$build"; then
    fail "$f loads a library from the build folder"
  fi
done

# The installed copy at work, from a folder of its own.
mkdir "$work/use" "$work/home" || exit 1
cd "$work/use" || exit 1
HOME=$work/home; export HOME
unset XDG_CONFIG_HOME XDG_DATA_HOME
timeout -k 10 240 "$octave" --norc --no-history --no-window-system --quiet --eval "
  addpath('$lib');
  assert(strcmp(which('middleValueGate'), fullfile('$lib', 'middleValueGate.mex')));
  assert(middleValueGate([4 1 3 2]) == 2.5);
  [y, fs, nbits] = soundFileLoadGate(fullfile(fileparts(which('contourTrackGate')), 'speech.wav'));
  pitch = contourTrackGate(y * 2^(nbits - 1), fs, nbits);
  assert(any(pitch > 40 & pitch < 50));
  assert(~isempty(strfind(evalc('help middleValueGate'), 'MIDDLEVALUEGATE')));
  assert(~isempty(strfind(evalc('help(''$lib'')'), 'contourTrackGate')));
  assert(any(strcmp(lookfor('median'), 'middleValueGate')));
  printf('installed modules called from %s\n', '$lib');
" </dev/null || fail "the installed modules in Octave"

if "$prefix/bin/audioUnpacker" "$source/examples/speech.wav" "$work/use/speech.wav" > "$work/unpack.log" 2>&1 &&
   grep -q '^DONE' "$work/unpack.log" &&
   "$build/bin/audioUnpacker" "$source/examples/speech.wav" "$work/build.wav" > /dev/null 2>&1 &&
   cmp -s "$work/use/speech.wav" "$work/build.wav"; then
  echo "installed audioUnpacker converts as the built one"
else
  cat "$work/unpack.log"
  fail "the installed audioUnpacker"
fi
exit $status
