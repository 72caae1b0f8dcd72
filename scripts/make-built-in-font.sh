#!/usr/bin/env bash
# For a maintainer: makes src/platform/window/built_in_font.hpp, the built-in
# character set, again from console-data's default8x16.psf.gz, with the
# package's version at its head. Run it when console-data changes, put the
# new version into LICENSE too, and commit both.
#
#   bash scripts/make-built-in-font.sh [--check] [--tool MAKE_BUILT_IN_FONT]
#
# --check writes nothing: it makes the set again and compares it with the
# committed one, as the committed head names the version (so a newer
# console-data with the same glyphs still compares equal). Exit 0: the same;
# 1: they differ, and how; 77: console-data is not installed, nothing to
# compare with (the test's skip). --tool takes an already built
# make_built_in_font; without it the script compiles one.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
font=/usr/share/consolefonts/default8x16.psf.gz
committed=$root/src/platform/window/built_in_font.hpp
check=false
tool=
while [ $# -gt 0 ]; do
  case $1 in
    --check) check=true ;;
    --tool) tool=${2:?--tool needs a program}; shift ;;
    *) echo "usage: make-built-in-font.sh [--check] [--tool MAKE_BUILT_IN_FONT]" >&2; exit 2 ;;
  esac
  shift
done

if [ ! -r "$font" ]; then
  echo "make-built-in-font: $font is missing: console-data is not installed, nothing to compare with" >&2
  $check && exit 77
  exit 1
fi
installed=$(dpkg-query -W -f='${Version}' console-data 2>/dev/null || true)
installed=${installed:-unknown}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if [ -z "$tool" ]; then
  window=$root/src/platform/window
  tool=$work/make_built_in_font
  c++ -std=c++20 -O1 -I"$root/src" "$window/generator/make_built_in_font.cpp" "$window/console_font.cpp" \
    "$root/src/platform/cp437.cpp" -lz -o "$tool"
fi

if ! $check; then
  "$tool" "$font" "$installed" "$work/built_in_font.hpp"
  mv "$work/built_in_font.hpp" "$committed"
  echo "make-built-in-font: $committed made from $font of console-data $installed"
  exit 0
fi

made_from=$(sed -n 's|^// Package: console-data \(.*\) (Debian)$|\1|p' "$committed")
if [ -z "$made_from" ]; then
  echo "make-built-in-font: $committed names no console-data version at its head" >&2
  exit 1
fi
"$tool" "$font" "$made_from" "$work/built_in_font.hpp"
if [ "$installed" != "$made_from" ]; then
  echo "make-built-in-font: console-data $installed is installed, the set was made from $made_from: comparing the glyphs"
fi
if ! diff -u "$committed" "$work/built_in_font.hpp" > "$work/diff"; then
  head -n 40 "$work/diff"
  echo "make-built-in-font: the committed set is not $font's; run bash scripts/make-built-in-font.sh and commit it" >&2
  exit 1
fi
echo "make-built-in-font: the committed set is $font's, glyph for glyph"
