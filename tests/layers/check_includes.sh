#!/usr/bin/env bash
# The layer rule, read from the includes of a source tree (default: the
# project's src/). Prints every include that breaks it and fails if there is
# one. Dependencies point one way: app -> front-end -> emulated PC ->
# platform interface <- editor.
#
# - The editor (core, shell, track, display, files) includes only its own
#   folders, the services it is written against, the plain facts it shares
#   with the emulated PC and those of platform/presentation (the list of
#   editor_platform in src/CMakeLists.txt). So no emulated PC, no host DOS
#   services, no front-end or what a front-end is handed, no program.
# - The platform interface includes only itself.
# - Both include, of the system's headers, only the C++ standard library's,
#   which have no extension and no folder: so no POSIX, SDL or curses header.
# - The emulated PC includes only itself and the platform interface, and no
#   front-end's library (SDL, curses).
# - The additions beside the editor include only themselves, the editor and
#   the platform interface: the host they watch only through its interfaces,
#   so no host DOS, no emulated PC, no front-end, and no system header but the
#   C++ standard library's.
set -uo pipefail
src=${1:-$(dirname "$0")/../../src}

broken=0

# check <layer> <quoted includes allowed (ERE)> <system includes refused (ERE)> <folder> <depth>
check() {
  local layer=$1 allowed_quoted=$2 refused_system=$3 folder=$4 depth=$5
  local file number line name
  [ -d "$src/$folder" ] || return 0
  while IFS= read -r file; do
    number=0
    while IFS= read -r line || [ -n "$line" ]; do
      number=$((number + 1))
      if [[ $line =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\"([^\"]+)\" ]]; then
        name=${BASH_REMATCH[1]}
        if ! [[ $name =~ $allowed_quoted ]]; then
          echo "${file#"$src"/}:$number: $layer includes \"$name\""
          broken=1
        fi
      elif [[ $line =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\<([^\>]+)\> ]]; then
        name=${BASH_REMATCH[1]}
        if [[ $name =~ $refused_system ]]; then
          echo "${file#"$src"/}:$number: $layer includes <$name>"
          broken=1
        fi
      fi
    done < "$file"
  done < <(find "$src/$folder" -maxdepth "$depth" -type f \( -name '*.hpp' -o -name '*.cpp' -o -name '*.h' \) | sort)
}

interface='^platform/([^/]+\.hpp|presentation/[^/]+\.hpp)$'
editor_facts='services|bios_data_area|crtc_registers|hercules|video_memory|display_type|key_codes'
editor="^((core|shell|track|display|files)/[^/]+\.hpp|platform/(($editor_facts)\.hpp|presentation/[^/]+\.hpp))\$"
emulated_pc='^platform/([^/]+\.hpp|presentation/[^/]+\.hpp|pc/[^/]+\.hpp)$'
additions='^((additions|core|shell|track|display|files)/[^/]+\.hpp|platform/([^/]+\.hpp|presentation/[^/]+\.hpp))$'
not_standard='[./]'
front_end_libraries='^(SDL|curses|ncurses|term\.h|termcap|panel\.h|menu\.h|form\.h)'

for folder in core shell track display files; do
  check "the editor" "$editor" "$not_standard" "$folder" 1
done
check "the platform interface" "$interface" "$not_standard" platform 1
check "the platform interface" "$interface" "$not_standard" platform/presentation 1
check "the emulated PC" "$emulated_pc" "$front_end_libraries" platform/pc 1
check "an addition" "$additions" "$not_standard" additions 1

if [ $broken -ne 0 ]; then
  echo "a layer includes what it must not: dependencies point one way (app -> front-end -> emulated PC -> platform interface <- editor)"
  exit 1
fi
echo "layers: every include points the right way"
