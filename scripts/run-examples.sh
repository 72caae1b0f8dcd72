#!/usr/bin/env bash
# Starts trkedit in a directory of the sample tracks (default ./run), with the
# trkedit of BUILD (default build/default). A sample is copied in only where
# the directory has no track of its name (in any case, as the editor matches
# names); nothing there is ever removed or overwritten, so the tracks saved
# there, and a RESCUE.TRK, stay from one run to the next.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build/default}
run=${2:-$top/run}
case "$build" in
  /*) ;;
  *) build="$top/$build" ;;
esac
trkedit="$build/src/app/trkedit"
if [ ! -x "$trkedit" ]; then
  echo "trkedit is not built yet: $trkedit" >&2
  exit 1
fi
mkdir -p "$run"
for sample in "$top"/examples/*.trk; do
  name=$(basename "$sample")
  if [ -z "$(find "$run" -maxdepth 1 -iname "$name" -print -quit)" ]; then
    cp -n "$sample" "$run/$name"
  fi
done
cd "$run"
exec "$trkedit"
