#!/usr/bin/env python3
"""Prints the benchmark results of a results directory as Markdown tables,
the terminal figures of vim and nano as ratios to trkedit's."""

import json
import os
import sys

out = sys.argv[1]
with open(os.path.join(out, "editor.json")) as f:
    editor = json.load(f)
print("| in-process | median | per second |")
print("|---|---|---|")
for b in editor["benchmarks"]:
    if b.get("aggregate_name") != "median":
        continue
    unit = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}[b["time_unit"]]
    rate = 1.0 / (b["real_time"] * unit)
    extra = f"{b['keys/s'] / 1e6:.2f} M keys/s, {b['passes/s'] / 1e6:.2f} M passes/s" if "keys/s" in b else ""
    print(f"| {b['run_name']} | {b['real_time']:.3g} {b['time_unit']} | {extra or (f'{rate:,.0f}' if rate else '')} |")

rows = {}
path = os.path.join(out, "pty.jsonl")
if os.path.exists(path):
    with open(path) as f:
        for line in f:
            r = json.loads(line)
            rows[r["program"]] = r
fields = [("start_ms", "start to first screen (ms)"), ("move_median_ms", "cursor move, median (ms)"),
          ("move_p99_ms", "cursor move, p99 (ms)"), ("place_median_ms", "placement, median (ms)"),
          ("place_p99_ms", "placement, p99 (ms)"), ("change_bytes", "bytes for a one-cell change"),
          ("change_minimum_bytes", "least bytes that change needs"), ("move_bytes", "bytes for a cursor move"),
          ("place_bytes", "bytes for a placement"), ("idle_cpu_ms", "CPU over 10 s idle (ms)"),
          ("vm_hwm_kib", "peak memory VmHWM (KiB)")]
programs = [p for p in ("trkedit", "vim", "nano", "trkedit-40", "vim-40", "nano-40") if p in rows]
if programs:
    print()
    print("| terminal | " + " | ".join(programs) + " |")
    print("|---|" + "---|" * len(programs))
    for key, label in fields:
        cells = []
        for p in programs:
            v = rows[p].get(key)
            # Each peer against trkedit at its own width.
            base = rows.get("trkedit-40" if p.endswith("-40") else "trkedit", {}).get(key)
            if v is None:
                cells.append("-")
            elif not p.startswith("trkedit") and base:
                cells.append(f"{v} ({v / base:.2f}x trkedit)")
            else:
                cells.append(f"{v}")
        print(f"| {label} | " + " | ".join(cells) + " |")

path = os.path.join(out, "directories.jsonl")
if os.path.exists(path):
    by_count = {}
    with open(path) as f:
        for line in f:
            r = json.loads(line)
            by_count.setdefault(r["tracks"], {})[r["program"]] = r
    print()
    print("| tracks | start-up ms, median / first (nano's) | typed letter ms | Alt-L ms | Alt-D ms (nano's browser) | peak KiB after Alt-D (nano after its browser) |")
    print("|---|---|---|---|---|---|")
    for count in sorted(by_count):
        t = by_count[count].get("trkedit", {})
        n = by_count[count].get("nano", {})
        print(f"| {count:,} | {t.get('start_ms')} / {t.get('first_start_ms')} ({n.get('start_ms')} / {n.get('first_start_ms')}) | "
              f"{t.get('letter_ms')} | {t.get('alt_l_ms')} | "
              f"{t.get('alt_d_ms')} ({n.get('browser_ms')}) | {t.get('vm_hwm_kib')} ({n.get('vm_hwm_kib')}) |")

path = os.path.join(out, "headless.jsonl")
if os.path.exists(path):
    print()
    print("| trkedit-headless | keys | seconds | keys/s | peak KiB |")
    print("|---|---|---|---|---|")
    with open(path) as f:
        for line in f:
            r = json.loads(line)
            name = r["bench"] if r["bench"] == "headless_keys" else f"{r['bench']}: {r['script']}"
            print(f"| {name} | {r['keys']:,} | {r.get('seconds', '-')} | {r.get('keys_per_second', '-')} | {r['maxrss_kib']} |")
