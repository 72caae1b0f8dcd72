#!/usr/bin/env bash
# trkedit-headless under a file size limit (ulimit -f) lives on: the save
# that cannot be written fails with WRITE ERR!, the track file stays as it
# was, and no temporary or half-written file is left. And a game that
# cannot be run is told why on standard error.
set -uo pipefail
headless=$1
examples=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
cp "$examples/city.trk" before.trk
cp "$examples/city.trk" city.trk
failed=0
fail() { echo "FAILED: $*"; failed=1; }

# An edit (a different element placed at 0,0), then the save over city.trk.
dump=$( (ulimit -f 1; "$headless" --keys '<Click:L,33,9> <Click:L,0,0> <Alt-S>' --track-out out.trk -- city) 2> err)
status=$?
[ "$status" -eq 1 ] || fail "status $status, expected 1 (the --track-out that could not be written)"
grep -q 'WRITE ERR!' <<< "$dump" || fail "no WRITE ERR! in the dump"
cmp -s before.trk city.trk || fail "city.trk changed"
grep -q 'cannot write .*out.trk' err || fail "the --track-out failure not told: $(cat err)"
left=$(ls -A | grep -v -x -e before.trk -e city.trk -e err)
[ -z "$left" ] || fail "left behind: $left"

# No game here nor along PATH.
PATH=/nonexistent-trkedit "$headless" --keys '<Alt-R>' -- city > /dev/null 2> err
grep -q '^trkedit-headless: the game could not be run: ' err || fail "no reason for the game: $(cat err)"
exit $failed
