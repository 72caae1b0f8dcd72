#!/usr/bin/env bash
# Builds the fuzz targets with clang and libFuzzer in build/fuzz-clang and runs
# each for SECONDS (default 60), all at once.
#
#   --fresh      start from the committed seeds only, so every run does the
#                same work; otherwise each target grows its own corpus in
#                build/fuzz-clang/corpus.
#   --jobs N     each target fuzzes in N processes at once, sharing its
#                corpus: a long run on the machine's cores.
#   --only NAME  this target alone (key_decoder, keys, ...); may be repeated.
#
# Without clang or libFuzzer it says so and succeeds: the corpus replay still
# runs in ctest.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

seconds=60
fresh=0
jobs=1
only=()
while [ $# -gt 0 ]; do
  case "$1" in
    --fresh) fresh=1 ;;
    --jobs) jobs=${2-}; shift ;;
    --only) only+=("${2-}"); shift ;;
    *) seconds="$1" ;;
  esac
  shift
done

if ! [[ $seconds =~ ^[0-9]+$ ]]; then
  echo "fuzz: the seconds to run must be a whole number, not '$seconds'" >&2
  exit 2
fi
if ! [[ $jobs =~ ^[1-9][0-9]*$ ]]; then
  echo "fuzz: --jobs takes a number of processes, not '$jobs'" >&2
  exit 2
fi

build=build/fuzz-clang
# Every fuzz/fuzz_<target>.cpp is a target, as fuzz/CMakeLists.txt finds them.
targets=()
for source in fuzz/fuzz_*.cpp; do
  target=${source#fuzz/fuzz_}
  targets+=("${target%.cpp}")
done
if [ ${#only[@]} -gt 0 ]; then
  for name in "${only[@]}"; do
    if ! [ -f "fuzz/fuzz_$name.cpp" ]; then
      echo "fuzz: no target '$name' (the targets: ${targets[*]})" >&2
      exit 2
    fi
  done
  targets=("${only[@]}")
fi

# In memory where the host has it: a fresh run's corpus takes every new
# input as a file, which on a disk costs the decoder's run a tenth of its time.
probe=$( { [ -w /dev/shm ] && mktemp -d -p /dev/shm; } || mktemp -d)
trap 'rm -rf "$probe"' EXIT
printf 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }\n' > "$probe/p.cpp"
if ! command -v clang++ > /dev/null || ! clang++ -fsanitize=fuzzer "$probe/p.cpp" -o "$probe/p" 2> /dev/null; then
  echo "fuzz: clang++ with libFuzzer not available; skipped (corpus replay runs in ctest)"
  exit 0
fi

cmake -S . -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTRKEDIT_LIBFUZZER=ON -DBUILD_TESTING=OFF -DCMAKE_COMPILE_WARNING_AS_ERROR=ON > /dev/null
cmake --build "$build" --target "${targets[@]/#/fuzz_}"

# The longest input each target is given. The key decoder tells what a
# sequence is within 36 bytes (Esc, '[', the 33 it keeps, the final byte),
# 38 with a time byte pair, and then remembers nothing of it: 128 bytes hold
# three of them, and longer inputs only repeat what shorter ones reach (the
# same edges covered) at half the executions a second (bench/README.md).
# The editor's targets take whole sessions of keys.
max_len_of() {
  case "$1" in
    key_decoder) echo 128 ;;
    *) echo 1024 ;;
  esac
}

mkdir -p "$build/artifacts"
pids=()
for t in "${targets[@]}"; do
  corpus="$build/corpus/$t"
  if [ "$fresh" -eq 1 ]; then
    corpus="$probe/corpus-$t"
  fi
  mkdir -p "$corpus"
  corpus=$(realpath "$corpus")
  logs="$build/logs-$t"
  rm -rf "$logs"
  mkdir -p "$logs"
  # One process fuzzes from seed 1, so a fresh run repeats itself exactly.
  # Many share one corpus directory, each taking in what the others add, and
  # each from a seed of its own (libFuzzer picks them): the same seed would
  # have them all make the same inputs. libFuzzer writes each one's log as
  # fuzz-N.log in the directory it starts in.
  mode=(-seed=1)
  if [ "$jobs" -gt 1 ]; then
    mode=(-jobs="$jobs" -workers="$jobs")
  fi
  (cd "$logs" && exec "$root/$build/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=10 -max_len="$(max_len_of "$t")" \
    -artifact_prefix="$root/$build/artifacts/$t-" -print_final_stats=1 "${mode[@]}" \
    "$corpus" "$root/fuzz/corpus/$t" > "$root/$build/fuzz-$t.log" 2>&1) &
  pids+=($!)
done

# "N runs, R a second" for a target: the totals each of its processes gave
# at its end, added up (with many, the parent copies theirs into its own log).
runs_of() {
  local t=$1 logs=("$build/fuzz-$t.log")
  if [ "$jobs" -gt 1 ]; then
    logs=("$build/logs-$t"/fuzz-*.log)
  fi
  cat "${logs[@]}" 2> /dev/null |
    awk '/stat::number_of_executed_units:/ {runs += $2} /stat::average_exec_per_sec:/ {rate += $2}
         END {printf "%d runs, %d a second", runs, rate}'
}

processes="one process"
if [ "$jobs" -gt 1 ]; then
  processes="$jobs processes"
fi
status=0
for i in "${!targets[@]}"; do
  t=${targets[$i]}
  if wait "${pids[$i]}"; then
    echo "fuzz_$t: $(runs_of "$t") in $processes, no failure"
  else
    status=1
    echo "fuzz_$t: FAILED (logs $build/fuzz-$t.log and $build/logs-$t, inputs $build/artifacts/$t-*)"
    cat "$build/fuzz-$t.log" "$build/logs-$t"/fuzz-*.log 2> /dev/null | grep -E 'invariant broken|ERROR|SUMMARY' | head -5
  fi
done
exit $status
