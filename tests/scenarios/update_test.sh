#!/usr/bin/env bash
# The update switch leaves a scenario that passes as it then stands, also one
# whose run works in a subdirectory of its files (a track given with its
# directory), so that expect-files/ holds the subdirectory too.
set -euo pipefail
headless=$1
here=$(cd "$(dirname "$0")" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

cp -a "$here/start-with-a-track-in-another-directory" "$scratch/scenario"
mkdir "$scratch/scenario/expect-files"
TRKEDIT_UPDATE_SCENARIOS=1 bash "$here/run_scenario.sh" "$headless" "$scratch/scenario"
[ -f "$scratch/scenario/expect-files/tracks/far.trk" ] && [ ! -e "$scratch/scenario/expect-files/.dump" ]
bash "$here/run_scenario.sh" "$headless" "$scratch/scenario"
