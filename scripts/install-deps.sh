#!/usr/bin/env bash
# Installs the Debian packages that building and testing trkedit need, only those
# that are missing, through sudo when not root. Safe to run again.
set -euo pipefail

packages=(
  cmake ninja-build g++ clang make pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libncurses-dev
  clang-tidy cppcheck
  libvterm-dev
  xvfb xterm xdotool
  libsdl2-dev libpng-dev
  console-data zlib1g-dev
  libclang-rt-14-dev python3 vim nano
  dosbox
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
