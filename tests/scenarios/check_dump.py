#!/usr/bin/env python3
"""Compares a trkedit-headless dump with what a scenario pins of it.

A scenario pins the whole dump (`expect`), or only named parts of it:
`expect-state`, fields of the dump's cursor and state lines, and
`expect-rows`, screen or attribute rows, whole or from a column on. See
README.md for the format. With --update, each file the scenario has is
rewritten from the dump, keeping what it pins: the same fields, the same rows
and columns, the same comments.

Usage: check_dump.py SCENARIO_DIR DUMP [--update]
Exit status 0 when everything pinned matches (or was updated), 1 otherwise;
a malformed line fails also while updating.
"""

import difflib
import re
import sys
from pathlib import Path

COLUMNS = 40
ROWS = 30
ROW_LINE = re.compile(r"^(screen|attributes) (\d+)(?::(\d+))? \|(.*)\|$")


class Dump:
    """The dump's parts: 30 screen rows, 30 attribute rows, two state lines."""

    def __init__(self, text):
        lines = text.split("\n")
        if lines and lines[-1] == "":
            lines.pop()
        if (len(lines) != 2 + 2 * ROWS + 2 or lines[0] != "screen" or lines[1 + ROWS] != "attributes"
                or not lines[2 + 2 * ROWS].startswith("cursor ") or not lines[3 + 2 * ROWS].startswith("state ")):
            raise ValueError("the dump is not screen, 30 rows, attributes, 30 rows, cursor, state")
        self.text = text
        self.screen = lines[1:1 + ROWS]
        self.attributes = lines[2 + ROWS:2 + 2 * ROWS]
        self.state = {}
        for line in lines[2 + 2 * ROWS:]:
            words = line.split(" ")
            self.state[words[0]] = dict(word.split("=", 1) for word in words[1:])

    def row_part(self, section, row, column, length):
        """The `length` cells of a row from `column` on, as the dump writes them."""
        if section == "screen":
            return self.screen[row][column:column + length]
        return self.attributes[row][2 * column:2 * (column + length)]


def cells_of(section, text):
    return len(text) if section == "screen" else len(text) // 2


def check_state(path, dump, update):
    """expect-state: lines `cursor KEY=VALUE...` or `state KEY=VALUE...`."""
    malformed, problems, out = [], [], []
    for number, line in enumerate(path.read_text(encoding="utf-8").split("\n"), 1):
        words = line.split()
        if not words or words[0].startswith("#"):
            out.append(line)
            continue
        where = f"{path.name}:{number}"
        if words[0] not in dump.state or len(words) < 2:
            malformed.append(f"{where}: a line is `cursor` or `state` and the fields it pins: {line!r}")
            out.append(line)
            continue
        fields = dump.state[words[0]]
        kept = [words[0]]
        for word in words[1:]:
            key, equals, value = word.partition("=")
            if not equals or key not in fields:
                malformed.append(f"{where}: the dump's {words[0]} line has no field {key!r} "
                                f"(it has {' '.join(fields)})")
                kept.append(word)
                continue
            if fields[key] != value:
                problems.append(f"{where}: {words[0]} {key}: expected {value}, actual {fields[key]}")
            kept.append(f"{key}={fields[key]}")
        out.append(" ".join(kept))
    return finish(path, out, update, malformed, problems)


def check_rows(path, dump, update):
    """expect-rows: lines `screen ROW[:COLUMN] |TEXT|` or `attributes ROW[:COLUMN] |HEX|`."""
    malformed, problems, out = [], [], []
    for number, line in enumerate(path.read_text(encoding="utf-8").split("\n"), 1):
        if not line.strip() or line.lstrip().startswith("#"):
            out.append(line)
            continue
        where = f"{path.name}:{number}"
        match = ROW_LINE.match(line)
        if not match:
            malformed.append(f"{where}: a line is `screen ROW[:COLUMN] |TEXT|` or "
                            f"`attributes ROW[:COLUMN] |HEX|`: {line!r}")
            out.append(line)
            continue
        section, row, column, text = match[1], int(match[2]), int(match[3] or 0), match[4]
        length = cells_of(section, text)
        if row >= ROWS or column + length > COLUMNS or length == 0 or (section == "attributes" and len(text) % 2):
            malformed.append(f"{where}: row {row} from column {column} with {length} cells is not on the page")
            out.append(line)
            continue
        actual = dump.row_part(section, row, column, length)
        if actual != text:
            problems.append(f"{where}: {section} row {row} from column {column}:\n"
                            f"  expected |{text}|\n  actual   |{actual}|")
        place = f"{row}:{column}" if match[3] is not None else f"{row}"
        out.append(f"{section} {place} |{actual}|")
    return finish(path, out, update, malformed, problems)


def finish(path, out, update, malformed, problems):
    """Updating rewrites what matched and what did not; malformed lines stay and fail."""
    if update:
        path.write_text("\n".join(out), encoding="utf-8")
        return malformed
    return malformed + problems


def check_whole(path, dump, update):
    if update:
        path.write_text(dump.text, encoding="utf-8")
        return []
    expected = path.read_text(encoding="utf-8")
    if expected == dump.text:
        return []
    diff = difflib.unified_diff(expected.splitlines(keepends=True), dump.text.splitlines(keepends=True),
                                "expect", "actual")
    return ["".join(diff).rstrip("\n")]


def main(argv):
    if len(argv) not in (3, 4) or (len(argv) == 4 and argv[3] != "--update"):
        print("usage: check_dump.py SCENARIO_DIR DUMP [--update]", file=sys.stderr)
        return 2
    scenario, update = Path(argv[1]), len(argv) == 4
    try:
        dump = Dump(Path(argv[2]).read_text(encoding="utf-8"))
    except ValueError as error:
        print(f"trkedit-headless printed no dump: {error}")
        return 1
    checks = (("expect", check_whole), ("expect-state", check_state), ("expect-rows", check_rows))
    pinned = [(scenario / name, check) for name, check in checks if (scenario / name).is_file()]
    if not pinned and not (scenario / "expect-files").is_dir():
        print(f"{scenario.name}: nothing pinned: give it expect, expect-state, expect-rows or expect-files/")
        return 1
    problems = []
    for path, check in pinned:
        problems += check(path, dump, update)
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
