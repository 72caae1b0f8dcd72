#!/usr/bin/env python3
"""trkedit in directories of many tracks, nano (its file browser) beside it.

  dir_bench.py [--counts 10,1000,10000,100000] [--repeat N] [--json FILE] TRKEDIT

For each count a directory of that many tracks (t0000000.trk ..., the
sample tracks in turn) is made
once, its modification time set an hour back, as an archive that is not
being written. In a pseudo-terminal of 80 by 30 (the guide beside the page):

  trkedit t0000005     start to first screen (median of N starts, and
                       the first of them: the only one that finds no
                       name the kernel already looked up); then, in the name field,
                       a typed letter that makes a name no file has (the
                       guide looks it up), Alt-L of another existing track
                       (each load changes the page), and Alt-D (the list,
                       taken away by a load between); medians of N; peak
                       memory (VmHWM).
  nano                 start to first screen (likewise); ^R ^T (the file browser, which
                       reads the directory) median of N; peak memory.
"""

import argparse
import select
import os
import statistics
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pty_bench import KEY_QUIET, QUIET, emit, read_until_quiet, spawn, stop, vm_hwm_kib  # noqa: E402

COLUMNS = 80


def make_directory(count, tracks):
    work = tempfile.mkdtemp(prefix=f"trkedit-dir-{count}-")
    for i in range(count):
        with open(os.path.join(work, f"t{i:07d}.trk"), "wb") as f:
            f.write(tracks[i % len(tracks)])
    hour_ago = time.time() - 3600
    os.utime(work, (hour_ago, hour_ago))
    return work


def timed(fd, key, quiet=KEY_QUIET, limit=10.0):
    """Milliseconds from the key to the last byte of its update: the first
    byte is waited for however long it takes, then `quiet` of silence ends it."""
    start = time.monotonic()
    os.write(fd, key)
    ready, _, _ = select.select([fd], [], [], limit)
    if not ready:
        return None
    data, last = read_until_quiet(fd, quiet, limit=limit)
    return (last - start) * 1000.0 if last else None


def median(values):
    values = [v for v in values if v is not None]
    return round(statistics.median(values), 3) if values else None


def press(fd, keys):
    for key in keys:
        os.write(fd, key)
        read_until_quiet(fd, KEY_QUIET)


def finish(pid, fd, quit_keys):
    os.write(fd, quit_keys)
    read_until_quiet(fd, QUIET, limit=2.0)
    stop(pid, fd)


def first_screen_ms(argv, work):
    """Spawn to the last byte of the first screen, in milliseconds, and the
    program, still running, with its terminal."""
    pid, fd = spawn(argv, work, COLUMNS)
    start = time.monotonic()
    _, last = read_until_quiet(fd, QUIET)
    return (round((last - start) * 1000.0, 2) if last else None), pid, fd


def starts(argv, work, repeat, result):
    """`repeat` starts, each ended once its first screen is out: their median
    and the first, the one that meets every name for the first time."""
    times = []
    for _ in range(repeat):
        ms, pid, fd = first_screen_ms(argv, work)
        stop(pid, fd)
        times.append(ms)
    result["start_ms"] = median(times)
    result["first_start_ms"] = times[0]


def bench_trkedit(trkedit, work, repeat):
    result = {"program": "trkedit"}
    starts([trkedit, "t0000005"], work, repeat, result)
    _, pid, fd = first_screen_ms([trkedit, "t0000005"], work)
    # The name field's seventh character: "T0000005" becomes T00000A5 and back.
    press(fd, [b"\x1b[C"] * 38)
    letters = []
    for i in range(repeat):
        letters.append(timed(fd, b"A" if i % 2 == 0 else b"B"))
        press(fd, [b"\x1b[D"])
    result["letter_ms"] = median(letters)
    press(fd, [b"0", b"\x1b[C"])  # the name is T0000005 again, the cursor on its last character
    # Alt-L of T0000006 and T0000005 in turn, so that each load changes the page.
    loads = []
    for i in range(repeat):
        press(fd, [b"6" if i % 2 == 0 else b"5", b"\x1b[D"])
        loads.append(timed(fd, b"\x1bl"))
    result["alt_l_ms"] = median(loads)
    # Alt-D, the list taken away by a load between (not timed).
    lists = []
    for _ in range(repeat):
        lists.append(timed(fd, b"\x1bd"))
        press(fd, [b"\x1bl"])
    result["alt_d_ms"] = median(lists)
    result["vm_hwm_kib"] = vm_hwm_kib(pid)
    finish(pid, fd, b"\x1bx")
    return result


def bench_nano(work, repeat):
    result = {"program": "nano"}
    starts(["nano", "--ignorercfiles"], work, repeat, result)
    _, pid, fd = first_screen_ms(["nano", "--ignorercfiles"], work)
    browse = []
    for _ in range(repeat):
        press(fd, [b"\x12"])               # ^R: Read File
        browse.append(timed(fd, b"\x14"))  # ^T: To Files, the browser
        press(fd, [b"\x03", b"\x03"])      # ^C out of the browser and the prompt
    result["browser_ms"] = median(browse)
    result["vm_hwm_kib"] = vm_hwm_kib(pid)
    finish(pid, fd, b"\x18")
    return result


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--counts", default="10,1000,10000,100000")
    parser.add_argument("--repeat", type=int, default=9)
    parser.add_argument("--json", default=None)
    parser.add_argument("trkedit")
    args = parser.parse_args()
    trkedit = os.path.abspath(args.trkedit)
    examples = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "examples")
    tracks = []
    for name in sorted(os.listdir(examples)):
        with open(os.path.join(examples, name), "rb") as f:
            tracks.append(f.read())
    for count in [int(c) for c in args.counts.split(",")]:
        work = make_directory(count, tracks)
        try:
            for result in (bench_trkedit(trkedit, work, args.repeat), bench_nano(work, args.repeat)):
                result["tracks"] = count
                emit(result, args.json)
        finally:
            for name in os.listdir(work):
                os.unlink(os.path.join(work, name))
            os.rmdir(work)


if __name__ == "__main__":
    main()
