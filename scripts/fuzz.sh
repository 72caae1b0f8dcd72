#!/usr/bin/env bash
# Builds the fuzz targets with clang and libFuzzer in build/fuzz-clang and runs
# each for SECONDS (default 60), all at once. With --fresh the run starts
# from the committed seeds only, so every run does the same work; otherwise
# it grows its own corpus in build/fuzz-clang/corpus. Without clang or
# libFuzzer it says so and succeeds: the corpus replay still runs in ctest.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=60
fresh=0
for arg in "$@"; do
  case "$arg" in
    --fresh) fresh=1 ;;
    *) seconds="$arg" ;;
  esac
done

if ! [[ $seconds =~ ^[0-9]+$ ]]; then
  echo "fuzz: the seconds to run must be a whole number, not '$seconds'" >&2
  exit 2
fi

build=build/fuzz-clang
# Every fuzz/fuzz_<target>.cpp is a target, as fuzz/CMakeLists.txt finds them.
targets=()
for source in fuzz/fuzz_*.cpp; do
  target=${source#fuzz/fuzz_}
  targets+=("${target%.cpp}")
done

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

mkdir -p "$build/artifacts"
pids=()
for t in "${targets[@]}"; do
  corpus="$build/corpus/$t"
  if [ "$fresh" -eq 1 ]; then
    corpus="$probe/corpus-$t"
  fi
  mkdir -p "$corpus"
  "$build/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=10 -max_len=1024 -seed=1 \
    -artifact_prefix="$build/artifacts/$t-" -print_final_stats=1 \
    "$corpus" "fuzz/corpus/$t" > "$build/fuzz-$t.log" 2>&1 &
  pids+=($!)
done

status=0
for i in "${!targets[@]}"; do
  t=${targets[$i]}
  if wait "${pids[$i]}"; then
    echo "fuzz_$t: $(grep -o 'stat::number_of_executed_units: [0-9]*' "$build/fuzz-$t.log" | awk '{print $2}') runs, no failure"
  else
    status=1
    echo "fuzz_$t: FAILED (log $build/fuzz-$t.log, inputs $build/artifacts/$t-*)"
    grep -E 'invariant broken|ERROR|SUMMARY' "$build/fuzz-$t.log" | head -5
  fi
done
exit $status
