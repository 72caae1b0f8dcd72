#!/usr/bin/env python3
"""The scenario checker: what it accepts, what it refuses and says, and what
an update rewrites. Every scenario rests on it, so a checker that passed
everything would make them all say nothing."""

import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

CHECKER = Path(__file__).with_name("check_dump.py")


def dump():
    """A dump whose rows say where they are: row 7 reads "row 07" from column 30."""
    screen = [("·" * 30 + f"row {r:02}    ")[:40] for r in range(30)]
    screen[29] = "·" * 30 + " LOADED √ "
    attributes = ["07" * 30 + "1E" * 10 for _ in range(30)]
    return "\n".join(["screen", *screen, "attributes", *attributes,
                      "cursor row=2 col=4 offset=168 step=80",
                      "state keycode=5000 repeat=1 flags=01 picked=0,0 displaytype=9"]) + "\n"


class CheckDump(unittest.TestCase):
    def run_checker(self, files, update=False):
        with tempfile.TemporaryDirectory() as work:
            scenario = Path(work) / "scenario"
            scenario.mkdir()
            for name, text in files.items():
                (scenario / name).write_text(text, encoding="utf-8")
            (Path(work) / "dump").write_text(dump(), encoding="utf-8")
            command = [sys.executable, str(CHECKER), str(scenario), str(Path(work) / "dump")]
            result = subprocess.run(command + (["--update"] if update else []), capture_output=True, text=True,
                                    encoding="utf-8", check=False)
            after = {name: (scenario / name).read_text(encoding="utf-8") for name in files}
            return result.returncode, result.stdout, after

    def test_what_matches_passes(self):
        cases = {
            "fields of both lines": {"expect-state": "# a comment\ncursor row=2 col=4\nstate repeat=1 picked=0,0\n"},
            "a whole row, part of a row, attributes": {
                "expect-rows": "screen 29 |" + "·" * 30 + " LOADED √ |\nscreen 7:30 |row 07|\n\n"
                               "attributes 3:29 |071E|\n"},
            "the whole dump": {"expect": dump()},
        }
        for name, files in cases.items():
            with self.subTest(name):
                status, out, _ = self.run_checker(files)
                self.assertEqual((status, out), (0, ""))

    def test_what_differs_fails_and_says_where(self):
        cases = {
            "a field": ({"expect-state": "cursor col=5\n"},
                        ["expect-state:1: cursor col: expected 5, actual 4"]),
            "a row from a column": ({"expect-rows": "screen 29:30 |NOT FOUND!|\n"},
                                    ["expect-rows:1: screen row 29 from column 30:",
                                     "  expected |NOT FOUND!|", "  actual   | LOADED √ |"]),
            "an attribute cell": ({"expect-rows": "attributes 0:30 |07|\n"},
                                  ["expect-rows:1: attributes row 0 from column 30:",
                                   "  expected |07|", "  actual   |1E|"]),
        }
        for name, (files, lines) in cases.items():
            with self.subTest(name):
                status, out, _ = self.run_checker(files)
                self.assertEqual(status, 1)
                self.assertEqual(out.splitlines(), lines)

    def test_the_whole_dump_fails_with_a_diff(self):
        status, out, _ = self.run_checker({"expect": dump().replace("LOADED", "SAVED ")})
        self.assertEqual(status, 1)
        self.assertIn("-" + "·" * 30 + " SAVED  √ ", out.splitlines())
        self.assertIn("+" + "·" * 30 + " LOADED √ ", out.splitlines())

    def test_malformed_lines_fail_even_while_updating(self):
        cases = {
            "no such field": ("expect-state", "state keys=5000\n", "has no field 'keys'"),
            "no such line": ("expect-state", "screen row=2\n", "a line is `cursor` or `state`"),
            "a line without fields": ("expect-state", "cursor\n", "a line is `cursor` or `state`"),
            "no bars": ("expect-rows", "screen 29 LOADED\n", "a line is `screen ROW[:COLUMN] |TEXT|`"),
            "past the last column": ("expect-rows", "screen 0:35 |123456|\n", "is not on the page"),
            "past the last row": ("expect-rows", "screen 30 |x|\n", "is not on the page"),
            "half an attribute": ("expect-rows", "attributes 0 |070|\n", "is not on the page"),
        }
        for name, (file, text, message) in cases.items():
            for update in (False, True):
                with self.subTest(name, update=update):
                    status, out, after = self.run_checker({file: text}, update)
                    self.assertEqual(status, 1)
                    self.assertIn(message, out)
                    self.assertEqual(after[file], text)

    def test_nothing_pinned_fails(self):
        status, out, _ = self.run_checker({"keys": "<Right>\n"})
        self.assertEqual(status, 1)
        self.assertIn("nothing pinned", out)

    def test_an_update_rewrites_only_what_is_pinned(self):
        files = {
            "expect-state": "# the count\ncursor col=9 row=2\nstate repeat=7\n",
            "expect-rows": "# the status cells\nscreen 29:30 |NOT FOUND!|\nattributes 1 |" + "00" * 40 + "|\n",
        }
        status, out, after = self.run_checker(files, update=True)
        self.assertEqual((status, out), (0, ""))
        self.assertEqual(after["expect-state"], "# the count\ncursor col=4 row=2\nstate repeat=1\n")
        self.assertEqual(after["expect-rows"],
                         "# the status cells\nscreen 29:30 | LOADED √ |\nattributes 1 |" + "07" * 30 + "1E" * 10 + "|\n")


if __name__ == "__main__":
    unittest.main()
