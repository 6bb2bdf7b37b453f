#!/bin/sh
# Installs what the build, the examples and the tests need (Debian, as root).
set -e
pkgs="build-essential cmake pkg-config python3
  octave octave-dev octave-statistics libgtest-dev libhwy-dev
  espeak-ng sox praat lame twolame mpg123 madplay
  clang libclang-rt-14-dev"
missing=""
for p in $pkgs; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y --no-install-recommends $missing
fi
