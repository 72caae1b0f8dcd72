#!/usr/bin/env bash
# Starts trkedit in a fresh copy of the sample tracks under ./run.
set -euo pipefail
build=${1:-build/default}
top=$(cd "$(dirname "$0")/.." && pwd)
rm -rf "$top/run"
mkdir -p "$top/run"
cp "$top"/examples/*.trk "$top/run/" 2>/dev/null || true
cd "$top/run"
if [ -x "$top/$build/src/app/trkedit" ]; then
  exec "$top/$build/src/app/trkedit"
fi
echo "trkedit is not built yet: $top/$build/src/app/trkedit" >&2
exit 1
