#!/bin/sh
# readme_picture.sh BUILD_DIR [PNG]: draws the first demo of contourTrackGate
# (the pitch contour of the shipped recording over its spectrogram) with the
# modules of BUILD_DIR, headless (octave-cli, gnuplot, an invisible figure),
# and prints it to PNG, 900 x 504 pixels (default doc/pitch.png, the
# README's picture).
build=${1:-build}
here=$(cd "$(dirname "$0")/.." && pwd)
mexdir=$(cd "$build/mex" && pwd) || exit 1
png=${2:-$here/doc/pitch.png}
case $png in /*) ;; *) png=$(pwd)/$png ;; esac
mkdir -p "$(dirname "$png")" || exit 1
work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT
cd "$work" && HOME=$work octave-cli --norc --no-history --no-window-system --quiet --eval "
  addpath('$mexdir');
  warning('off', 'Octave:gnuplot-graphics'); warning('off', 'print:nogs');
  graphics_toolkit('gnuplot'); set(0, 'defaultfigurevisible', 'off'); figure();
  out = evalc('demo(''contourTrackGate'', 1)');
  if ~isempty(regexp(out, 'example 1: failed', 'once')) || isempty(get(gcf(), 'children'))
    error('readme_picture: the demo draws nothing:\n%s', out);
  end
  set(gcf(), 'paperunits', 'inches', 'paperposition', [0 0 12.5 7]);
  print(gcf(), '-dpngcairo', '$png');
  printf('wrote %s\n', '$png');
"
