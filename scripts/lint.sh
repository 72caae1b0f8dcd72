#!/usr/bin/env bash
# Static analysis: clang-tidy with the checked-in .clang-tidy files over
# src/, tests/ and fuzz/, and cppcheck over src/, with the compile commands
# of a build directory (default build/ci, which make test configures first).
# Fails on any finding.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/ci}
if [ ! -f "$build/compile_commands.json" ]; then
  cmake --preset ci > /dev/null
fi
lint=build/lint
# LINT_JOBS: how many checkers run at once (every core unless given).
jobs=${LINT_JOBS:-$(nproc)}
mkdir -p "$lint"
# src/ for both tools; tests/ and fuzz/ for clang-tidy too (cppcheck reads
# GoogleTest's macros as code of their own). bench is not linted.
mkdir -p "$lint/all"
python3 - "$build/compile_commands.json" "$lint/compile_commands.json" "$lint/all/compile_commands.json" "$PWD" <<'PY'
import json, sys
entries = json.load(open(sys.argv[1]))
root = sys.argv[4]
src = [e for e in entries if e["file"].startswith(root + "/src/")]
tidied = [e for e in entries if any(e["file"].startswith(root + d) for d in ("/src/", "/tests/", "/fuzz/"))]
json.dump(src, open(sys.argv[2], "w"), indent=1)
json.dump(tidied, open(sys.argv[3], "w"), indent=1)
PY
files=$(python3 -c 'import json,sys; print("\n".join(sorted(set(e["file"] for e in json.load(open(sys.argv[1]))))))' "$lint/all/compile_commands.json")

status=0
echo "clang-tidy: $(echo "$files" | wc -l) files"
if ! echo "$files" | xargs -P "$jobs" -n 4 clang-tidy -p "$lint/all" --quiet > "$lint/clang-tidy.log" 2>&1; then
  status=1
fi
grep -E "(warning|error):" "$lint/clang-tidy.log" | sort -u || true

echo "cppcheck"
if ! cppcheck --project="$lint/compile_commands.json" --enable=warning,performance,portability \
    --error-exitcode=1 --inline-suppr --quiet -j "$jobs" "--suppress=*:/usr/*" 2> "$lint/cppcheck.log"; then
  status=1
fi
cat "$lint/cppcheck.log"
[ "$status" -eq 0 ] && echo "lint: clean"
exit $status
