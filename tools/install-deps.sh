#!/bin/sh
# Installs what the build, the examples, the demos and the tests need
# (Debian 12 "bookworm", as root).
set -e
updated=""

# Installs those of the named packages that are not installed yet.
install_missing() {
  missing=""
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
  done
  [ -n "$missing" ] || return 0
  export DEBIAN_FRONTEND=noninteractive
  if [ -z "$updated" ]; then
    apt-get update -qq
    updated=1
  fi
  apt-get install -y --no-install-recommends $missing
}

install_missing build-essential cmake pkg-config python3 \
  octave octave-dev octave-statistics octave-signal libgtest-dev libhwy-dev \
  espeak-ng sox praat lame twolame mpg123 madplay clang

# Headless pictures (the demos, printed by gnuplot's pngcairo terminal, which
# needs no Ghostscript, with the font octave-common recommends) and
# parcellfun for analysing a corpus on every core.
install_missing gnuplot-nox fonts-freefont-otf octave-parallel

# The fuzz test links libFuzzer and the sanitizers from the runtime package
# of the release's clang, named by its version (clang depends on clang-14 on
# bookworm: libclang-rt-14-dev).
v=$(dpkg-query -W -f='${Depends}' clang | tr ',' '\n' | sed -n 's/^ *clang-\([0-9][0-9]*\).*/\1/p' | head -n 1)
if [ -z "$v" ]; then
  echo "install-deps.sh: cannot tell the version of clang from its package" >&2
  exit 1
fi
install_missing "libclang-rt-$v-dev"
