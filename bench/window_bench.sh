#!/usr/bin/env bash
# trkedit-window's peak memory and idle CPU on a plain X display (Xvfb,
# 1280x1024x24): started on a sample track, left idle for IDLE seconds once
# its window is up, then closed. Prints one line per run:
#   <label> VmHWM <KiB> idle-CPU <ms>
# Runs as it is, then with SDL's accelerated renderer forced through the
# environment, for the figure that choice costs; then DOSBox on the same
# display for a peer, where it is installed. Not part of make test.
set -euo pipefail
window=$(realpath "${1:?usage: window_bench.sh TRKEDIT-WINDOW [IDLE-SECONDS]}")
idle=${2:-10}
top=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
xvfb=""
cleanup() {
  [ -n "$xvfb" ] && kill "$xvfb" 2> /dev/null
  rm -rf "$work"
}
trap cleanup EXIT
cp "$top"/examples/*.trk "$work/"

display=:$((90 + RANDOM % 400))
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp > /dev/null 2>&1 &
xvfb=$!
for _ in $(seq 50); do
  DISPLAY=$display xdotool getdisplaygeometry > /dev/null 2>&1 && break || sleep 0.1
done

# CPU time (utime + stime) of a process, in milliseconds.
cpu_ms() {
  local ticks
  ticks=$(awk '{print $14 + $15}' "/proc/$1/stat")
  echo $((ticks * 1000 / $(getconf CLK_TCK)))
}

# measure LABEL NAME-OF-WINDOW COMMAND...: in the working directory, with env
measure() {
  local label=$1 name=$2
  shift 2
  (cd "$work" && DISPLAY=$display exec "$@") > /dev/null 2>&1 &
  local pid=$!
  if ! DISPLAY=$display timeout 20 xdotool search --sync --name "$name" > /dev/null; then
    echo "$label: no window came up" >&2
    kill "$pid" 2> /dev/null || true
    return 0
  fi
  sleep 2
  local before after
  before=$(cpu_ms "$pid")
  sleep "$idle"
  after=$(cpu_ms "$pid")
  echo "$label VmHWM $(awk '/VmHWM/ {print $2}' "/proc/$pid/status") idle-CPU $((after - before))"
  kill "$pid"
  wait "$pid" 2> /dev/null || true
}

measure trkedit-window trkedit "$window" desert

# Right held for IDLE seconds (the X server's autorepeat sends it on), and
# then the game run for IDLE seconds: a host program that only sleeps, so
# that what is counted is the window's own waiting. CPU and wake-ups
# (voluntary context switches) over each.
switches() { awk '/^voluntary_ctxt_switches/ {print $2}' "/proc/$1/status"; }
printf '#!/bin/sh\nsleep %s\n' "$((idle + 2))" > "$work/zv.com"
chmod +x "$work/zv.com"
(cd "$work" && DISPLAY=$display exec "$window" desert) > /dev/null 2>&1 &
pid=$!
if id=$(DISPLAY=$display timeout 20 xdotool search --sync --name trkedit | head -1); then
  sleep 2
  DISPLAY=$display xdotool windowactivate --sync "$id" 2> /dev/null || DISPLAY=$display xdotool windowfocus "$id"
  DISPLAY=$display xset r rate 250 30 2> /dev/null || true
  before=$(cpu_ms "$pid")
  DISPLAY=$display xdotool keydown --window "$id" Right
  sleep "$idle"
  DISPLAY=$display xdotool keyup --window "$id" Right
  after=$(cpu_ms "$pid")
  echo "trkedit-window-key-held CPU $((after - before)) over ${idle}s"
  sleep 1
  DISPLAY=$display xdotool key --window "$id" alt+r
  sleep 1
  before=$(cpu_ms "$pid")
  woke=$(switches "$pid")
  sleep "$idle"
  echo "trkedit-window-game-runs CPU $(($(cpu_ms "$pid") - before)) wake-ups $(($(switches "$pid") - woke)) over ${idle}s"
fi
kill "$pid" 2> /dev/null || true
wait "$pid" 2> /dev/null || true
measure trkedit-window-accelerated trkedit \
  env SDL_RENDER_DRIVER=opengl SDL_FRAMEBUFFER_ACCELERATION=1 "$window" desert
if command -v dosbox > /dev/null; then
  measure dosbox DOSBox env HOME="$work" dosbox
fi
