#!/usr/bin/env bash
# make install puts the programs in PREFIX/bin and each one's manual page in
# PREFIX/share/man/man1, and the installed trkedit's help names its page,
# shown as every message shows a path.
set -euo pipefail
build=$1
shift
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" > /dev/null
for program in "$@"; do
  [ -x "$prefix/bin/$program" ] || { echo "not installed: bin/$program"; exit 1; }
  [ -f "$prefix/share/man/man1/$program.1" ] || { echo "not installed: share/man/man1/$program.1"; exit 1; }
done
page="$prefix/share/man/man1/trkedit.1"
help=$("$prefix/bin/trkedit" --help | tail -n 1)
[ "$help" = "The keys and the mouse: man $page" ] || { echo "trkedit --help ends: $help"; exit 1; }
# Installed where a directory's name holds a control code, the help shows
# the page's path without it.
odd="$prefix/odd"$'\e[2J'
cmake --install "$build" --prefix "$odd" > /dev/null
help=$("$odd/bin/trkedit" --help | tail -n 1)
[ "$help" = "The keys and the mouse: man '$prefix/odd?[2J/share/man/man1/trkedit.1'" ] ||
  { echo "trkedit --help ends: ${help//$'\e'/ESC}"; exit 1; }
echo "installed: $* and their manual pages"
