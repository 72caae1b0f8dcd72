#!/usr/bin/env bash
# Installs the Debian packages that building and testing trkedit need, only those
# that are missing, through sudo when not root. Safe to run again.
set -euo pipefail

packages=(
  cmake ninja-build g++ clang make pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev  # unit tests, benchmarks
  libncurses-dev                              # the terminal's terminfo
  clang-tidy cppcheck                         # scripts/lint.sh
  libvterm-dev                                # the end-to-end terminal
  xvfb xterm xdotool                          # xterm and the window under a display of their own
  libsdl2-dev libpng-dev                      # the window, trkedit-render
  console-data zlib1g-dev                     # the built-in font, from the gzipped console font
  libclang-rt-14-dev                          # libFuzzer, for scripts/fuzz.sh
  python3                                     # the scenarios' checker, the benchmarks
  vim nano                                    # the benchmarks' peers
  dosbox                                      # the game, and its tests
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

sudo=()
if [ "$(id -u)" -ne 0 ]; then
  sudo=(sudo)
fi

echo "installing: ${missing[*]}"
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
