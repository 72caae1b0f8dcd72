#!/usr/bin/env python3
"""Drives a full-screen program through a pseudo-terminal and measures it:
start to first complete screen, key-to-screen latency (median, p99), bytes
written for a one-cell change, CPU over an idle spell, peak memory (VmHWM).

A screen is complete when the program has been silent for QUIET seconds;
the time of its last byte before that silence is the time of the screen.

  pty_bench.py [--idle S] [--keys N] [--columns C] [--as LABEL] [--json FILE] NAME -- COMMAND...

NAME picks the key script (trkedit, vim, nano); LABEL names the result (NAME
by default). The terminal is 30 rows of C columns (80: trkedit's guide
stands beside the page; 40: the page alone). The program runs in a fresh
copy of bench/files (or of the current directory's track files)."""

import argparse
import fcntl
import json
import os
import pty
import select
import shutil
import signal
import statistics
import struct
import tempfile
import termios
import time

ROWS = 30
QUIET = 0.15       # silence that ends the first screen
KEY_QUIET = 0.04   # silence that ends a key's update


def spawn(argv, cwd, columns):
    pid, fd = pty.fork()
    if pid == 0:
        os.chdir(cwd)
        env = dict(os.environ, TERM="xterm-256color", LANG="C.UTF-8", LC_ALL="C.UTF-8")
        os.execvpe(argv[0], argv, env)
    fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", ROWS, columns, 0, 0))
    os.kill(pid, signal.SIGWINCH)
    return pid, fd


def read_until_quiet(fd, quiet, limit=10.0):
    """Bytes read and the time of the last one, once `quiet` passes with none."""
    data = bytearray()
    last = None
    deadline = time.monotonic() + limit
    while time.monotonic() < deadline:
        ready, _, _ = select.select([fd], [], [], quiet)
        if not ready:
            if last is not None or not data:
                break
        try:
            chunk = os.read(fd, 65536)
        except OSError:
            break
        if not chunk:
            break
        data += chunk
        last = time.monotonic()
        answer_queries(fd, chunk)
    return bytes(data), last


def answer_queries(fd, chunk):
    # A terminal answers the cursor position report; some programs wait for it.
    if b"\x1b[6n" in chunk:
        os.write(fd, b"\x1b[1;1R")


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    ticks = os.sysconf("SC_CLK_TCK")
    return (int(fields[11]) + int(fields[12])) / ticks


def vm_hwm_kib(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    return None


def stop(pid, fd):
    """Ends the program under test, if it has not ended, and closes its terminal."""
    try:
        os.kill(pid, signal.SIGKILL)
    except ProcessLookupError:
        pass
    os.waitpid(pid, 0)
    os.close(fd)


def emit(result, json_path):
    """One result as a JSON line, on standard output and appended to json_path if given."""
    print(json.dumps(result))
    if json_path:
        with open(json_path, "a") as f:
            f.write(json.dumps(result) + "\n")


def latency(fd, keys, count, between=()):
    """Each key timed to the end of its update; the keys of `between`, not
    timed, follow each one (to undo what it did, so the next does it again)."""
    times = []
    sizes = []
    for i in range(count):
        start = time.monotonic()
        os.write(fd, keys[i % len(keys)])
        data, last = read_until_quiet(fd, KEY_QUIET, limit=2.0)
        if last is not None:
            times.append((last - start) * 1000.0)
            sizes.append(len(data))
        for key in between:
            os.write(fd, key)
            read_until_quiet(fd, KEY_QUIET)
    times.sort()
    if not times:
        return {"median_ms": None, "p99_ms": None, "bytes": None}
    p99 = times[min(len(times) - 1, int(len(times) * 0.99))]
    return {"median_ms": round(statistics.median(times), 3), "p99_ms": round(p99, 3),
            "bytes_median": int(statistics.median(sizes))}


# Per program: keys that bring the cursor where a typed character changes
# exactly one cell and moves the cursor on by one (the least a terminal
# needs for it is that character's one byte), the cursor moves to time
# (cycled), a placement, and the way out.
SCRIPTS = {
    "trkedit": {
        # Started on a track; 32 steps right put the cursor on the name field.
        "change_ready": [b"\x1b[C"] * 32,
        "change": b"R",
        # Back onto the grid (column 12): a move there changes the guide's
        # cursor line by its row's digits, where most moves are made.
        "move_ready": [b"\x1b[D"] * 20,
        "move": [b"\x1b[B", b"\x1b[A"],
        # Back to the name field, down the panel to the element palette, pick one there (Ctrl-Enter,
        # which steps down), back onto the grid; Enter places it and steps
        # left. Alt-Z and Right, not timed, put the cell and the cursor back,
        # so that every placement timed changes a cell.
        "place_ready": [b"\x1b[C"] * 20 + [b"\x1b[B"] * 10 + [b"\n"] + [b"\x1b[D"] * 20,
        "place": b"\r",
        "place_between": [b"\x1bz", b"\x1b[C"],
        "quit": b"\x1bx",
    },
    "vim": {
        "change_ready": [b"A"],
        "change": b"Q",
        "move_ready": [b"\x1b"],
        "move": [b"h", b"l"],
        "quit": b"\x1b:q!\r",
    },
    "nano": {
        "change_ready": [b"\x1b[F"],
        "change": b"Q",
        "move_ready": [],
        "move": [b"\x1b[D", b"\x1b[C"],
        "quit": b"\x18n",
    },
}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--idle", type=float, default=10.0)
    parser.add_argument("--keys", type=int, default=200)
    parser.add_argument("--files", default=None, help="directory copied as the working directory")
    parser.add_argument("--json", default=None)
    parser.add_argument("--columns", type=int, default=80)
    parser.add_argument("--as", dest="label", default=None)
    parser.add_argument("name", choices=sorted(SCRIPTS))
    parser.add_argument("command", nargs=argparse.REMAINDER)
    args = parser.parse_args()
    command = args.command[1:] if args.command[:1] == ["--"] else args.command
    script = SCRIPTS[args.name]

    work = tempfile.mkdtemp(prefix="trkedit-pty-")
    if args.files:
        shutil.copytree(args.files, work, dirs_exist_ok=True)
    result = {"program": args.label or args.name, "command": " ".join(command), "columns": args.columns}
    pid, fd = spawn(command, work, args.columns)
    try:
        start = time.monotonic()
        first, last = read_until_quiet(fd, QUIET)
        result["start_ms"] = round((last - start) * 1000.0, 2) if last else None
        result["start_bytes"] = len(first)

        def press(keys):
            for key in keys:
                os.write(fd, key)
                read_until_quiet(fd, KEY_QUIET)

        press(script["change_ready"])
        change = latency(fd, [script["change"]], 6)
        result["change_bytes"] = change.get("bytes_median")
        result["change_minimum_bytes"] = 1
        result["change_median_ms"] = change["median_ms"]

        press(script["move_ready"])
        move = latency(fd, script["move"], args.keys)
        result["move_median_ms"], result["move_p99_ms"] = move["median_ms"], move["p99_ms"]
        result["move_bytes"] = move.get("bytes_median")

        if "place" in script:
            press(script["place_ready"])
            place = latency(fd, [script["place"]], args.keys, script.get("place_between", ()))
            result["place_median_ms"], result["place_p99_ms"] = place["median_ms"], place["p99_ms"]
            result["place_bytes"] = place.get("bytes_median")

        read_until_quiet(fd, QUIET)
        before = cpu_seconds(pid)
        time.sleep(args.idle)
        result["idle_cpu_ms"] = round((cpu_seconds(pid) - before) * 1000.0, 2)
        result["idle_seconds"] = args.idle
        result["vm_hwm_kib"] = vm_hwm_kib(pid)

        os.write(fd, script["quit"])
        read_until_quiet(fd, QUIET, limit=2.0)
    finally:
        stop(pid, fd)
        shutil.rmtree(work, ignore_errors=True)

    emit(result, args.json)


if __name__ == "__main__":
    main()
