#!/usr/bin/env bash
# Runs one table of command-line cases. The table defines two functions:
# `setup` makes the starting directory (in the current one), and `cases`
# calls `expect` once a case:
#
#   expect STATUS 'FIRST LINE OF STANDARD ERROR' ARGUMENTS...
#   expect_in SUBDIRECTORY STATUS 'FIRST LINE OF STANDARD ERROR' ARGUMENTS...
#
# Each case runs PROGRAM with ARGUMENTS in a fresh copy of that directory
# (or in a subdirectory of the copy), with nothing on standard input; an
# empty line means standard error stays empty. Every case runs; the table
# fails if any case does.
set -uo pipefail
program=$(realpath "$1")
cases=$(realpath "$2")
EXAMPLES=$(realpath "$3")
export EXAMPLES
name=$(basename "$program")
failed=0
ran=0
top=$(mktemp -d)
trap 'rm -rf "$top"' EXIT

expect_in() {
  local where=$1 status=$2 message=$3
  shift 3
  local work="$top/case"
  rm -rf "$work" && cp -a "$top/start" "$work"
  local err got
  err=$(cd "$work/$where" && "$program" "$@" < /dev/null 2>&1 > /dev/null)
  got=$?
  local first=${err%%$'\n'*}
  ran=$((ran + 1))
  if [ "$got" != "$status" ] || [ "$first" != "$message" ]; then
    failed=1
    printf 'FAILED: %s' "$name"
    printf " '%s'" "$@"
    printf '\n  wanted status %s: %s\n  got    status %s: %s\n' "$status" "$message" "$got" "$first"
  fi
}

expect() {
  expect_in . "$@"
}

# shellcheck source=/dev/null
source "$cases"
mkdir "$top/start"
(
  set -e
  cd "$top/start"
  setup
)
# shellcheck disable=SC2181
if [ $? -ne 0 ]; then
  echo "$name: the setup of $cases failed"
  exit 1
fi
cases
echo "$name: $ran cases"
exit $failed
