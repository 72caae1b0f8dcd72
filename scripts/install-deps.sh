#!/usr/bin/env bash
# Installs the Debian packages that building and testing trkedit need (with
# --run: only what building and running trkedit needs), only those that are
# missing, through sudo when not root. Safe to run again.
set -euo pipefail

# What building and running trkedit needs (make run): the compiler and the
# build, terminfo, and DOSBox for the game (its tests' dosbox too).
run_packages=(
  cmake ninja-build g++ make pkg-config
  libncurses-dev                              # the terminal's terminfo
  dosbox                                      # the game
)
# The rest, for the other programs, the tests, the lint, fuzzing and the benchmarks.
more_packages=(
  clang
  libgtest-dev libgmock-dev libbenchmark-dev  # unit tests, benchmarks
  clang-tidy cppcheck                         # scripts/lint.sh
  libvterm-dev                                # the end-to-end terminal
  xvfb xterm xdotool                          # xterm and the window under a display of their own
  tmux                                        # the editor inside tmux, as the README sets it up
  libsdl2-dev libpng-dev                      # the window, trkedit-render
  console-data zlib1g-dev                     # the font the committed built-in set is checked against
  libclang-rt-14-dev                          # libFuzzer, for scripts/fuzz.sh
  python3                                     # the scenarios' checker, the benchmarks
  vim nano                                    # the benchmarks' peers
  emscripten chromium nodejs                  # the web page (make web) and its tests in a browser
)
run_only=false
if [ "${1:-}" = "--run" ]; then
  run_only=true
fi
packages=("${run_packages[@]}")
if ! $run_only; then
  packages+=("${more_packages[@]}")
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

# npm comes with some node installations; Debian packs it apart.
if ! $run_only && ! command -v npm >/dev/null; then
  missing+=(npm)
fi

sudo=()
if [ "$(id -u)" -ne 0 ]; then
  sudo=(sudo)
fi

if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The web page's tests drive the system's chromium with playwright-core,
# installed into tests/web as its package-lock.json pins it (integrity
# checked by npm ci; no browser is downloaded). Again only when missing or
# when the lock changed.
web_tests=$(cd "$(dirname "$0")/../tests/web" && pwd)
if $run_only; then
  exit 0
fi
if [ ! -f "$web_tests/node_modules/.package-lock.json" ] ||
   [ "$web_tests/package-lock.json" -nt "$web_tests/node_modules/.package-lock.json" ]; then
  echo "installing playwright-core into tests/web/node_modules"
  PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --prefix "$web_tests" --no-audit --no-fund --loglevel=error
fi
