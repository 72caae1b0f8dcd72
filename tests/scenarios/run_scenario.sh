#!/usr/bin/env bash
# Runs one scenario: trkedit-headless in a fresh copy of files/, its dump
# compared with what the scenario pins of it (expect, expect-state,
# expect-rows; see check_dump.py), when there is expect-guide, the guide
# beside the page with it (--guide-out), and when there is expect-files/,
# the directory with it. TRKEDIT_UPDATE_SCENARIOS=1 rewrites what the scenario
# pins from what the run gave, and nothing more (read the diff before
# committing it).
set -uo pipefail
headless=$1
dir=$2
work=$(mktemp -d)
trap 'rm -rf "$work" "$work.guide"' EXIT

if [ -d "$dir/files" ]; then
  cp -a "$dir/files/." "$work/"
fi
args=()
if [ -f "$dir/args" ]; then
  # Split as the shell splits words: "my track.trk" in quotes is one.
  mapfile -d '' -t args < <(xargs -r printf '%s\0' < "$dir/args")
fi

guide=()
if [ -f "$dir/expect-guide" ]; then
  guide=(--guide-out "$work.guide")
fi
(cd "$work" && "$headless" --keys-file "$dir/keys" "${guide[@]}" "${args[@]}") > "$work.dump" 2> "$work.err"
status=$?
mv "$work.dump" "$work/.dump" && mv "$work.err" "$work/.stderr"
if [ $status -ne 0 ]; then
  echo "trkedit-headless exited with $status:"
  cat "$work/.stderr"
  exit 1
fi

checker=$(dirname "$0")/check_dump.py
if [ "${TRKEDIT_UPDATE_SCENARIOS:-}" = 1 ]; then
  python3 "$checker" "$dir" "$work/.dump" --update || exit 1
  # expect-guide's lines are chosen by hand: an update leaves them.
  if [ -d "$dir/expect-files" ]; then
    # All that the directory holds, subdirectories too, as the comparison
    # below reads it.
    rm -rf "$dir/expect-files" && mkdir "$dir/expect-files"
    rm -f "$work/.dump" "$work/.stderr"
    cp -a "$work/." "$dir/expect-files/"
  fi
  exit 0
fi

failed=0
if ! python3 "$checker" "$dir" "$work/.dump"; then
  failed=1
fi
if [ -f "$dir/expect-guide" ] && ! python3 "$(dirname "$0")/check_guide.py" "$dir/expect-guide" "$work.guide"; then
  failed=1
fi
if [ -d "$dir/expect-files" ]; then
  rm -f "$work/.dump" "$work/.stderr"
  if ! diff -r "$dir/expect-files" "$work"; then
    failed=1
    for f in "$dir"/expect-files/*; do
      name=$(basename "$f")
      if [ -f "$work/$name" ] && ! cmp -s "$f" "$work/$name"; then
        echo "bytes that differ in $name (offset, expected, actual, octal):"
        cmp -l "$f" "$work/$name" | head -20
      fi
    done
  fi
fi
exit $failed
