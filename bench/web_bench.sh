#!/usr/bin/env bash
# The web page's figures (bench/web_bench.js) in Debian's chromium, with the
# page built first and trkedit-headless's build for nothing but the test
# support's paths. usage: web_bench.sh [IDLE_SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build-web.sh > /dev/null
export TRKEDIT_WEB_DIR=$PWD/build/web TRKEDIT_EXAMPLES=$PWD/examples IDLE_SECONDS=${1:-10}
NODE_PATH=$PWD/tests/web/node_modules node bench/web_bench.js
