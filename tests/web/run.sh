#!/usr/bin/env bash
# The web page's tests: builds the page (scripts/build-web.sh) and runs
# page.test.js in Debian's chromium. Status 77 (ctest's SKIP) only where the
# tools are truly absent; `make deps` installs them all.
# usage: run.sh TRKEDIT-HEADLESS TRKEDIT-RENDER
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
for tool in emcc node /usr/bin/chromium; do
  if ! command -v "$tool" >/dev/null; then
    echo "web tests skipped: $tool is not installed (make deps installs it)"
    exit 77
  fi
done
if [ ! -d "$here/node_modules/playwright-core" ]; then
  echo "web tests skipped: playwright-core is not installed (make deps installs it)"
  exit 77
fi

bash "$root/scripts/build-web.sh" >/dev/null
export TRKEDIT_WEB_DIR=$root/build/web TRKEDIT_HEADLESS=$(realpath "$1") TRKEDIT_RENDER=$(realpath "$2") TRKEDIT_EXAMPLES=$root/examples
cd "$here"
exec node --test --test-reporter=tap page.test.js
