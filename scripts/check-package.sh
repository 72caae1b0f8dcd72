#!/usr/bin/env bash
# Checks a .deb that make package made, without installing it: its control
# fields (Depends covers every library the programs need, Recommends dosbox,
# no font package), its files, and the programs unpacked into a scratch root
# running there: --version of each, trkedit-render drawing a sample track,
# trkedit-headless saving a track.
#
#   bash scripts/check-package.sh build/package/trkedit_VERSION_ARCH.deb
set -euo pipefail

deb=${1:?usage: check-package.sh PACKAGE.deb}
root=$(cd "$(dirname "$0")/.." && pwd)
fail() { echo "check-package: $*" >&2; exit 1; }

depends=$(dpkg-deb -f "$deb" Depends)
recommends=$(dpkg-deb -f "$deb" Recommends)
[ "$recommends" = dosbox ] || fail "Recommends is '$recommends', not dosbox"
case $depends in *console-data*) fail "Depends names console-data: $depends" ;; esac

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
dpkg-deb -x "$deb" "$scratch/root"
bin=$scratch/root/usr/bin
for file in usr/bin/trkedit usr/bin/trkedit-window usr/bin/trkedit-render usr/bin/trkedit-headless \
            usr/share/doc/trkedit/copyright usr/share/man/man1/trkedit.1.gz; do
  [ -e "$scratch/root/$file" ] || fail "$file is not in the package"
done

# Each library a program needs directly comes from a package Depends names.
named=$(tr ',' '\n' <<<"$depends" | sed 's/^ *//; s/[ (].*//')
for program in "$bin"/*; do
  for library in $(objdump -p "$program" | awk '/NEEDED/ { print $2 }'); do
    owner=$(dpkg -S "*/$library" 2>/dev/null | head -n 1 | cut -d: -f1)
    [ -n "$owner" ] || fail "no installed package holds $library, which $(basename "$program") needs"
    grep -qxF "$owner" <<<"$named" ||
      fail "$(basename "$program") needs $library of $owner, which Depends does not name"
  done
done

for program in trkedit trkedit-window trkedit-render trkedit-headless; do
  "$bin/$program" --version >/dev/null || fail "$program --version failed"
done
cp "$root/examples/tropical.trk" "$scratch/"
(cd "$scratch" && "$bin/trkedit-render" tropical.trk -o packaged.png >/dev/null) || fail "trkedit-render failed"
# A PNG of the editor's page: 640 by 350 (IHDR's width and height).
[ "$(od -An -tx1 -j12 -N12 "$scratch/packaged.png" | tr -d ' \n')" = 49484452000002800000015e ] ||
  fail "trkedit-render wrote no 640 by 350 PNG"
(cd "$scratch" && "$bin/trkedit-headless" --keys '<Right> <Enter> <Alt-S>' --track-out saved.trk -- TROPICAL \
  >/dev/null) || fail "trkedit-headless failed"
[ "$(stat -c %s "$scratch/saved.trk")" -eq 1802 ] || fail "trkedit-headless wrote no track"
echo "check-package: $deb: Depends $depends; Recommends $recommends; the programs run"
