#!/usr/bin/env bash
# Builds the benchmarks and trkedit in build/bench and runs them: the
# in-process figures (Google Benchmark), then trkedit, vim and nano through a
# pseudo-terminal. Results in build/bench/results/. Not part of make test.
set -euo pipefail
cd "$(dirname "$0")/.."
top=$PWD
build=build/bench
out=$build/results
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF > /dev/null
cmake --build "$build" --target bench_editor
cmake --build "$build" --target trkedit-headless
have_trkedit=0
if cmake --build "$build" --target trkedit 2> /dev/null && [ -x "$build/src/app/trkedit" ]; then
  have_trkedit=1
fi
mkdir -p "$out"
rm -f "$out/pty.jsonl" "$out/directories.jsonl" "$out/headless.jsonl"

"$build/bench/bench_editor" --benchmark_repetitions=3 --benchmark_report_aggregates_only=true \
  --benchmark_out="$out/editor.json" --benchmark_out_format=json

files=$(mktemp -d)
trap 'rm -rf "$files"' EXIT
cp examples/*.trk "$files/"
for i in $(seq -w 1 40); do echo "$i the quick brown fox jumps over the lazy dog, again and again"; done > "$files/text.txt"

pty=(python3 bench/pty_bench.py --idle 10 --keys 200 --files "$files" --json "$out/pty.jsonl")
if [ "$have_trkedit" -eq 1 ]; then
  # 80 columns: the guide beside the page; 40: the page alone.
  "${pty[@]}" trkedit -- "$top/$build/src/app/trkedit" desert
  "${pty[@]}" --columns 40 --as trkedit-40 trkedit -- "$top/$build/src/app/trkedit" desert
else
  echo "trkedit could not be built: no terminal figures" | tee "$out/pty-trkedit-missing"
fi
# The peers at both widths, so that each is measured beside trkedit at its own.
for columns in 80 40; do
  suffix=$([ "$columns" = 40 ] && echo -40 || true)
  command -v vim > /dev/null && "${pty[@]}" --columns "$columns" --as "vim$suffix" vim -- vim -u NONE -N text.txt
  command -v nano > /dev/null && "${pty[@]}" --columns "$columns" --as "nano$suffix" nano -- nano --ignorercfiles text.txt
done
# trkedit-headless on long scripts, and the history at its fullest.
python3 bench/headless_bench.py --json "$out/headless.jsonl" "$build/src/app/trkedit-headless"
# Directories of 10 to 100,000 tracks, nano's file browser beside trkedit.
if [ "$have_trkedit" -eq 1 ] && command -v nano > /dev/null; then
  python3 bench/dir_bench.py --json "$out/directories.jsonl" "$build/src/app/trkedit"
fi
python3 bench/summary.py "$out"

# The window on a plain X display: peak memory and idle CPU.
if command -v Xvfb > /dev/null && command -v xdotool > /dev/null &&
  cmake --build "$build" --target trkedit-window 2> /dev/null && [ -x "$build/src/app/trkedit-window" ]; then
  bash bench/window_bench.sh "$build/src/app/trkedit-window" 10 | tee "$out/window.txt"
else
  echo "trkedit-window, Xvfb or xdotool missing: no window figures" | tee "$out/window.txt"
fi

# The web page in chromium: sizes, load, key to frame, memory, idle CPU.
if command -v emcc > /dev/null && [ -x /usr/bin/chromium ] && [ -d tests/web/node_modules/playwright-core ]; then
  bash bench/web_bench.sh 10 | tee "$out/web.json"
else
  echo "emscripten, chromium or playwright-core missing: no web figures" | tee "$out/web.json"
fi
