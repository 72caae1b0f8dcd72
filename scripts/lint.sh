#!/usr/bin/env bash
# Static analysis of src/: clang-tidy with the checked-in .clang-tidy and
# cppcheck, over the compile commands of a build directory (default
# build/ci, which make test configures first). Fails on any finding.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/ci}
if [ ! -f "$build/compile_commands.json" ]; then
  cmake --preset ci > /dev/null
fi
lint=build/lint
mkdir -p "$lint"
# Only the sources under src/: tests, fuzz and bench are not linted here.
python3 - "$build/compile_commands.json" "$lint/compile_commands.json" "$PWD/src/" <<'PY'
import json, sys
entries = [e for e in json.load(open(sys.argv[1])) if e["file"].startswith(sys.argv[3])]
json.dump(entries, open(sys.argv[2], "w"), indent=1)
PY
files=$(python3 -c 'import json,sys; print("\n".join(e["file"] for e in json.load(open(sys.argv[1]))))' "$lint/compile_commands.json")

status=0
echo "clang-tidy: $(echo "$files" | wc -l) files"
if ! echo "$files" | xargs -P "$(nproc)" -n 4 clang-tidy -p "$lint" --quiet > "$lint/clang-tidy.log" 2>&1; then
  status=1
fi
grep -E "(warning|error):" "$lint/clang-tidy.log" | sort -u || true

echo "cppcheck"
if ! cppcheck --project="$lint/compile_commands.json" --enable=warning,performance,portability \
    --error-exitcode=1 --inline-suppr --quiet -j "$(nproc)" "--suppress=*:/usr/*" 2> "$lint/cppcheck.log"; then
  status=1
fi
cat "$lint/cppcheck.log"
[ "$status" -eq 0 ] && echo "lint: clean"
exit $status
