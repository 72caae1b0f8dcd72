#!/usr/bin/env python3
"""trkedit-headless on long scripts: keys a second and peak memory (maxrss),
and the peak memory of a session with a full history.

  headless_bench.py [--json FILE] TRKEDIT-HEADLESS

- keys: scripts of 1, 3 and 10 million keys (Right, Down, Left, Up in turn,
  so every key moves the cursor and the page changes), read from a file;
  keys a second over the whole run, start-up included, and maxrss, which
  should not grow with the script.
- undo: 5,032 keys: 1,000 characters typed into the name field (each a step
  of one cell) with the cursor moved back after each, 2,000 cursor moves,
  1,000 Alt-Z (every step undone); against 5,000 cursor moves alone. The difference is
  what the history holds at its fullest.
"""

import argparse
import os
import shutil
import subprocess
import tempfile
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pty_bench import emit  # noqa: E402


def run(program, script, work):
    path = os.path.join(work, "keys")
    with open(path, "w") as f:
        f.write(script)
    # /usr/bin/time, a small process of its own, reports the peak: a child
    # forked from this one would count this process's pages as its own.
    report = os.path.join(work, "time")
    start = time.monotonic()
    subprocess.run(["/usr/bin/time", "-o", report, "-f", "%M", program, "--keys-file", path, "desert"], cwd=work,
                   stdout=subprocess.DEVNULL, check=True)
    elapsed = time.monotonic() - start
    with open(report) as f:
        return elapsed, int(f.read().split()[-1])


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--json", default=None)
    parser.add_argument("program")
    args = parser.parse_args()
    program = os.path.abspath(args.program)
    examples = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "examples")
    work = tempfile.mkdtemp(prefix="trkedit-headless-")
    results = []
    try:
        shutil.copy(os.path.join(examples, "desert.trk"), work)
        cycle = "<Right> <Down> <Left> <Up> "
        for millions in (1, 3, 10):
            keys = millions * 1_000_000
            elapsed, maxrss = run(program, cycle * (keys // 4), work)
            results.append({"bench": "headless_keys", "keys": keys, "seconds": round(elapsed, 3),
                            "keys_per_second": round(keys / elapsed), "maxrss_kib": maxrss})
        # 32 Right: the name field's first character.
        to_field = "<Right> " * 32
        moves = "<Down> <Up> " * 1000
        typed = "".join(("A " if i % 2 == 0 else "B ") + "<Left> " for i in range(1000))
        undone = "<Alt-Z> " * 1000
        with_history = to_field + typed + moves + undone
        alone = to_field + "<Down> <Up> " * 2484
        for label, script in (("moves_only", alone), ("steps_and_undos", with_history)):
            elapsed, maxrss = run(program, script, work)
            results.append({"bench": "undo_memory", "script": label, "keys": len(script.split()), "maxrss_kib": maxrss})
    finally:
        shutil.rmtree(work, ignore_errors=True)
    for r in results:
        emit(r, args.json)


if __name__ == "__main__":
    main()
