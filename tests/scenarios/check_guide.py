#!/usr/bin/env python3
"""A scenario's expect-guide against the guide a run gave (--guide-out).

Every line of expect-guide that is neither blank nor a comment (#) must be
a line of the guide, in the same order, with other lines between them
allowed: a scenario pins the guide's lines it is about and no more.
"""
import sys


def pinned(path):
    with open(path, encoding="utf-8") as f:
        return [line.rstrip("\n") for line in f if line.strip() and not line.startswith("#")]


def main(expected_path, actual_path):
    with open(actual_path, encoding="utf-8") as f:
        actual = [line.rstrip("\n") for line in f]
    at = 0
    for line in pinned(expected_path):
        while at < len(actual) and actual[at] != line:
            at += 1
        if at == len(actual):
            print(f"the guide lacks, or has out of order: {line!r}")
            print("the guide was:")
            print("\n".join(actual))
            return 1
        at += 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
