#!/usr/bin/env bash
# Fuzzing speed of fuzz targets built by scripts/fuzz.sh, two ways:
#
#   bench/fuzz_bench.sh side-by-side TARGET SECONDS ROUNDS MAX_LEN NAME=BINARY...
#       Each round starts every binary at once, each on a fresh corpus in
#       /dev/shm from fuzz/corpus/TARGET with -seed=ROUND, and prints its
#       coverage and libFuzzer's exec/s at the end: builds compared under the
#       same load.
#   bench/fuzz_bench.sh callbacks ROUNDS DIR BINARY...
#       Every input of DIR once (-runs=1), without libFuzzer's loop: the best
#       user + system seconds of ROUNDS for each binary.
set -euo pipefail
cd "$(dirname "$0")/.."

scratch_root=/dev/shm
[ -w "$scratch_root" ] || scratch_root=${TMPDIR:-/tmp}

side_by_side() {
  local target=$1 seconds=$2 rounds=$3 max_len=$4
  shift 4
  local round pair name binary dir log
  for round in $(seq "$rounds"); do
    for pair in "$@"; do
      name=${pair%%=*}
      binary=${pair#*=}
      (
        dir=$(mktemp -d -p "$scratch_root")
        log=$(mktemp -p "$scratch_root")
        trap 'rm -rf "$dir" "$log"' EXIT
        "$binary" -max_total_time="$seconds" -timeout=10 -max_len="$max_len" -seed="$round" \
          -print_final_stats=1 "$dir" "fuzz/corpus/$target" > "$log" 2>&1 || true
        echo "round $round $name: $(grep DONE "$log" | grep -o 'cov: [0-9]* ft: [0-9]*.*exec/s: [0-9]*')"
      ) &
    done
    wait
  done
}

callbacks() {
  local rounds=$1 dir=$2
  shift 2
  local binary round seconds best times
  times=$(mktemp)
  trap 'rm -f "$times"' RETURN
  for binary in "$@"; do
    best=
    for round in $(seq "$rounds"); do
      /usr/bin/time -o "$times" -f "%U %S" "$binary" -runs=1 -detect_leaks=0 "$dir"/* > /dev/null 2>&1
      seconds=$(awk '{print $1 + $2}' "$times")
      if [ -z "$best" ] || awk -v a="$seconds" -v b="$best" 'BEGIN {exit !(a < b)}'; then
        best=$seconds
      fi
    done
    echo "$best s $binary"
  done
}

case "${1-}" in
  side-by-side) shift; side_by_side "$@" ;;
  callbacks) shift; callbacks "$@" ;;
  *) sed -n '2,11p' "$0" | sed 's/^# \{0,1\}//' >&2; exit 2 ;;
esac
