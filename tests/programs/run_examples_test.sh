#!/usr/bin/env bash
# make run copies the sample tracks in only where they are missing, and never
# removes or overwrites a file in its directory: a track saved there and a
# RESCUE.TRK are still there, unchanged, at the next make run.
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A stand-in for trkedit that lists the directory it was started in.
mkdir -p "$work/build/src/app"
printf '#!/bin/sh\nLC_ALL=C ls\n' > "$work/build/src/app/trkedit"
chmod +x "$work/build/src/app/trkedit"

mkdir "$work/run"
echo mine > "$work/run/CITY.TRK"      # the sample city.trk, saved over under its DOS name
echo saved > "$work/run/MINE.TRK"
echo rescue > "$work/run/RESCUE.TRK"
listed=$(bash "$top/scripts/run-examples.sh" "$work/build" "$work/run" | tr '\n' ' ')
expected="CITY.TRK MINE.TRK RESCUE.TRK alpine.trk country.trk desert.trk tropical.trk "
[ "$listed" = "$expected" ] || { echo "started in: $listed"; echo "wanted:     $expected"; exit 1; }
[ "$(cat "$work/run/CITY.TRK")" = mine ] && [ "$(cat "$work/run/MINE.TRK")" = saved ] &&
  [ "$(cat "$work/run/RESCUE.TRK")" = rescue ] || { echo "a file in run changed"; exit 1; }
cmp -s "$top/examples/desert.trk" "$work/run/desert.trk" || { echo "a sample was not copied whole"; exit 1; }
# A second run leaves everything as the first left it.
before=$(cd "$work/run" && sha256sum ./*)
bash "$top/scripts/run-examples.sh" "$work/build" "$work/run" > /dev/null
[ "$(cd "$work/run" && sha256sum ./*)" = "$before" ] || { echo "the second run changed run/"; exit 1; }
echo "run-examples: samples added, nothing lost"
