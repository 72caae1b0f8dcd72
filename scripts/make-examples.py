#!/usr/bin/env python3
"""Writes the sample tracks of examples/: one for each scenery, drawn with the
editor's own element and terrain codes, so that a new user has something to
open at once (`make run`).

A track file is 1802 bytes: 900 element bytes, bottom row first (cell x, y at
870 - 30 y + x), the scenery byte (0..4), 900 terrain bytes, top row first
(cell x, y at 901 + 30 y + x), and a final 0.
"""
import pathlib
import sys

SIZE = 30

# Element codes of the road pieces, by the two sides a piece joins.
ROAD = {
    frozenset("NS"): 4,  # │
    frozenset("EW"): 5,  # ─
    frozenset("SE"): 6,  # ┌
    frozenset("SW"): 7,  # ┐
    frozenset("NE"): 8,  # └
    frozenset("NW"): 9,  # ┘
}
START = 1  # the start arrow, on a north-south straight

STEP = {"N": (0, -1), "S": (0, 1), "E": (1, 0), "W": (-1, 0)}


def side(frm, to):
    dx, dy = to[0] - frm[0], to[1] - frm[1]
    for name, step in STEP.items():
        if step == (dx, dy):
            return name
    raise ValueError(f"{frm} and {to} are not neighbours")


def loop_cells(corners):
    """The cells of a closed road through `corners`, joined by straight runs."""
    cells = []
    for (x0, y0), (x1, y1) in zip(corners, corners[1:] + corners[:1]):
        assert x0 == x1 or y0 == y1, "runs are straight"
        dx = (x1 > x0) - (x1 < x0)
        dy = (y1 > y0) - (y1 < y0)
        x, y = x0, y0
        while (x, y) != (x1, y1):
            cells.append((x, y))
            x, y = x + dx, y + dy
    return cells


class Track:
    def __init__(self, scenery, terrain=0):
        self.scenery = scenery
        self.elements = [[0] * SIZE for _ in range(SIZE)]
        self.terrain = [[terrain] * SIZE for _ in range(SIZE)]

    def road(self, corners, start):
        cells = loop_cells(corners)
        for i, cell in enumerate(cells):
            before, after = cells[i - 1], cells[(i + 1) % len(cells)]
            x, y = cell
            self.elements[y][x] = ROAD[frozenset({side(cell, before), side(cell, after)})]
        x, y = start
        assert self.elements[y][x] == 4, "the start arrow sits on a north-south straight"
        self.elements[y][x] = START

    def fill(self, x0, y0, x1, y1, code):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.terrain[y][x] = code

    def bytes(self):
        data = bytearray(1802)
        for y in range(SIZE):
            for x in range(SIZE):
                data[870 - 30 * y + x] = self.elements[y][x]
                data[901 + 30 * y + x] = self.terrain[y][x]
        data[900] = self.scenery
        return bytes(data)


def desert():
    # The plainest loop: a rectangle on open ground.
    t = Track(0)
    t.road([(4, 4), (25, 4), (25, 25), (4, 25)], start=(4, 15))
    return t


def tropical():
    # Around a lagoon: deep water, shallows, the shore, palms and grass.
    t = Track(1, terrain=6)
    t.fill(9, 9, 20, 20, 2)
    t.fill(10, 10, 19, 19, 3)
    t.fill(11, 11, 18, 18, 4)
    t.fill(12, 12, 17, 17, 5)
    t.fill(13, 13, 16, 16, 1)
    for i, code in enumerate([7, 8, 9, 10]):
        t.fill(1 + 7 * i, 1, 6 + 7 * i, 2, code)
    for i, code in enumerate([15, 16, 17, 18]):
        t.fill(1 + 7 * i, 27, 6 + 7 * i, 28, code)
    t.road([(5, 5), (24, 5), (24, 24), (5, 24)], start=(5, 14))
    return t


def alpine():
    # A climb with hairpins through the rocks.
    t = Track(2, terrain=11)
    t.fill(0, 0, 29, 9, 12)
    t.fill(0, 20, 29, 29, 13)
    t.fill(12, 10, 17, 19, 14)
    t.road([(3, 3), (26, 3), (26, 12), (18, 12), (18, 18), (26, 18), (26, 26), (3, 26)], start=(3, 14))
    return t


def city():
    # Blocks and avenues: a road that turns at every other corner.
    t = Track(3)
    for bx in range(0, 30, 10):
        for by in range(0, 30, 10):
            t.fill(bx + 2, by + 2, bx + 7, by + 7, 6)
    t.road([(1, 1), (18, 1), (18, 8), (28, 8), (28, 28), (11, 28), (11, 18), (1, 18)], start=(1, 9))
    return t


def country():
    # Fields and meadows along a long country road.
    t = Track(4, terrain=6)
    t.fill(0, 0, 14, 14, 15)
    t.fill(15, 0, 29, 14, 16)
    t.fill(0, 15, 14, 29, 17)
    t.fill(15, 15, 29, 29, 18)
    t.fill(8, 8, 21, 21, 6)
    t.fill(13, 13, 16, 16, 1)
    t.road([(2, 2), (27, 2), (27, 27), (15, 27), (15, 20), (2, 20)], start=(2, 10))
    return t


def main():
    out = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).parent.parent / "examples")
    out.mkdir(parents=True, exist_ok=True)
    for name, make in [("desert", desert), ("tropical", tropical), ("alpine", alpine),
                       ("city", city), ("country", country)]:
        (out / f"{name}.trk").write_bytes(make().bytes())


if __name__ == "__main__":
    main()
