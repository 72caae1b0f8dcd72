#!/usr/bin/env bash
# Every scenario against the wasm build: trkedit-headless compiled by
# emscripten as the page's program is, run by node over the real files
# (NODERAWFS), through the scenarios' own runner. Scenarios with the game
# beside the tracks (files/zv.com) are left out: the wasm build runs no
# program, as the page runs none. Status 77 (ctest's SKIP) only where
# emscripten or node is missing.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
for tool in emcc node; do
  if ! command -v "$tool" >/dev/null; then
    echo "wasm scenarios skipped: $tool is not installed (make deps installs it)"
    exit 77
  fi
done
bash "$root/scripts/build-web.sh" trkedit-headless-node >/dev/null || exit 1
headless=$root/build/web-build/trkedit-headless-node
# Debian's node fetches nothing from a file path: the glue reads the .wasm itself then.
printf '#!/bin/sh\nexec node --no-experimental-fetch "%s.js" "$@"\n' "$headless" > "$headless"
chmod +x "$headless"

failed=0
ran=0
for dir in "$root"/tests/scenarios/*/; do
  dir=${dir%/}
  [ -f "$dir/keys" ] || continue
  if [ -d "$dir/files" ] && find "$dir/files" -maxdepth 1 -iname zv.com | grep -q .; then
    continue
  fi
  ran=$((ran + 1))
  if ! out=$(bash "$root/tests/scenarios/run_scenario.sh" "$headless" "$dir" 2>&1); then
    echo "FAIL ${dir##*/}"
    echo "$out" | head -20
    failed=$((failed + 1))
  fi
done
echo "$ran scenarios against the wasm build, $failed failed"
[ $failed -eq 0 ]
