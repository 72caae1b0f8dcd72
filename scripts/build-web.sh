#!/usr/bin/env bash
# Builds the web page into build/web (index.html, trkedit.js, trkedit.wasm)
# with Debian's emscripten, in a build directory of its own (build/web-build)
# so the native builds stay as they are. `make web` runs it. With targets
# (trkedit-headless-node), builds those instead.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
work=$root/build/web-build
mkdir -p "$work"

if ! command -v emcc >/dev/null || ! command -v emcmake >/dev/null; then
  echo "build-web: emscripten is not installed (make deps installs it)" >&2
  exit 1
fi
# Debian's emcc runs under the system's node and needs Debian's node modules (acorn).
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

# The built-in set for the page's 11-line rows, made by the window's own
# generator from the committed built-in set, as the native build makes it.
window=$root/src/platform/window
generator=$work/make_eleven_line_font
generator_sources=("$window/generator/make_eleven_line_font.cpp" "$window/glyph_squeeze.cpp")
font=$work/eleven_line_font.cpp
rebuild=0
[ -x "$generator" ] || rebuild=1
for f in "${generator_sources[@]}" "$window"/*.hpp; do
  [ "$f" -nt "$generator" ] && rebuild=1
done
if [ $rebuild -eq 1 ]; then
  c++ -std=c++20 -O1 -I"$root/src" "${generator_sources[@]}" -o "$generator"
  "$generator" "$font.new" && mv "$font.new" "$font"
fi

if [ ! -f "$work/build.ninja" ]; then
  emcmake cmake -S "$root/src/platform/web" -B "$work" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DTRKEDIT_ELEVEN_LINE_FONT="$font" >/dev/null
fi
cmake --build "$work" -j "${WEB_JOBS:-6}" ${1:+--target "$@"}
echo "build-web: $root/build/web"
