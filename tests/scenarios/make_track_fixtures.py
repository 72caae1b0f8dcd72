#!/usr/bin/env python3
"""Writes the track files that the track and file scenarios start from, and
the files those scenarios must leave behind. Run it from anywhere; it writes
next to itself. The expected files are computed here from the file layout,
not taken from a run, so a scenario that passes shows the editor agrees.

Layout: element of (x, y) at 870 - 30y + x, scenery at 900, terrain of
(x, y) at 901 + 30y + x, byte 1801 carried along."""

import os

HERE = os.path.dirname(os.path.abspath(__file__))
SIZE = 1802


def track(fill=0):
    return bytearray([fill]) * SIZE


def el(x, y):
    return 870 - 30 * y + x


def te(x, y):
    return 901 + 30 * y + x


def write(path, data):
    path = os.path.join(HERE, path)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data.encode() if isinstance(data, str) else bytes(data))


def uniform(element, terrain, scenery):
    t = track()
    for y in range(30):
        for x in range(30):
            t[el(x, y)] = element
            t[te(x, y)] = terrain
    t[900] = scenery
    return t


# Grid drawing: row 1 holds one case per column (element, terrain); the four
# corners are set through their bytes 0, 29, 870, 899, 901 and 1800.
GRID_CASES = [
    (0, 0), (6, 0), (6, 1), (24, 7), (2, 3), (255, 2), (253, 0), (0, 74),
    (201, 0), (0, 19), (6, 19), (0, 68),
    (0, 69), (0, 70), (0, 71), (0, 72), (0, 73),
    (252, 1), (0, 1), (0, 255),
]
grid = track()
for x, (e, t) in enumerate(GRID_CASES):
    grid[el(x, 1)] = e
    grid[te(x, 1)] = t
grid[0] = 6      # element of (0, 29)
grid[29] = 7     # element of (29, 29)
grid[870] = 8    # element of (0, 0)
grid[899] = 9    # element of (29, 0)
grid[901] = 1    # terrain of (0, 0)
grid[1800] = 6   # terrain of (29, 29)
grid[900] = 3    # CITY
for name in ("grid-cells-colour", "grid-cells-monochrome"):
    write(f"{name}/files/grid.trk", grid)

# Placing from each kind of source. Targets are in row 20, sources in row 10.
place = track()
place[900] = 1
place[el(1, 10)], place[te(1, 10)] = 0, 5    # grid source without element
place[el(2, 10)], place[te(2, 10)] = 6, 5    # grid source with element
place[el(1, 20)], place[te(1, 20)] = 40, 0   # target A
place[el(2, 20)], place[te(2, 20)] = 24, 0   # target B
place[el(3, 20)], place[te(3, 20)] = 24, 7   # target C: palette code 0
place[el(4, 20)], place[te(4, 20)] = 24, 7   # target D: terrain palette 3
place[el(5, 20)], place[te(5, 20)] = 0, 9    # target E: status cell 179
place[el(6, 20)], place[te(6, 20)] = 24, 7   # target F: element palette 6
place[1801] = 0x5A
write("place-copies-by-source-kind/files/place.trk", place)
write("place-copies-by-source-kind/expect-files/place.trk", place)
placed = bytearray(place)
placed[el(1, 20)], placed[te(1, 20)] = 0, 5
placed[el(2, 20)] = 6
placed[el(3, 20)] = 0
placed[te(4, 20)] = 3
placed[el(5, 20)] = 179
placed[el(6, 20)] = 6
write("place-copies-by-source-kind/expect-files/out.trk", placed)

# A legend cell as the source: the track stays as it was.
legend = uniform(0, 6, 2)
write("place-from-legend-changes-nothing/files/alpha.trk", legend)
write("place-from-legend-changes-nothing/files/bravo.trk", track())
write("place-from-legend-changes-nothing/expect-files/alpha.trk", legend)
write("place-from-legend-changes-nothing/expect-files/bravo.trk", track())
write("place-from-legend-changes-nothing/expect-files/out.trk", legend)

# Typing into the fields: only the scenery byte changes.
fields = uniform(6, 1, 0)
write("type-into-panel-fields/files/fields.trk", fields)
write("type-into-panel-fields/expect-files/fields.trk", fields)
typed = bytearray(fields)
typed[900] = 4
write("type-into-panel-fields/expect-files/out.trk", typed)

# The track list: five names, over a coloured page.
five = {"a": uniform(0, 1, 0), "bravo": track(), "cheetahs": track(), "delta": track(), "echo": track()}
for name, data in five.items():
    write(f"list-five-tracks/files/{name}.trk", data)
for count in (120, 121):
    for i in range(1, count + 1):
        write(f"list-{count}-tracks/files/trk{i:03}.trk", b"")

# Choosing a listed name: three tracks that differ in their scenery and look.
choose = {"bravo": uniform(6, 0, 1), "charlie": uniform(24, 7, 3), "default": uniform(2, 3, 4)}
for name, data in choose.items():
    write(f"list-name-from-fourth-letter/files/{name}.trk", data)

# Loads of 1802, 100 and 2000 bytes.
good = uniform(24, 7, 3)
good[1801] = 0x11
short = uniform(6, 1, 1)[:100]
long = uniform(2, 3, 4) + bytes(range(198))
write("load-short-file-keeps-track/files/good.trk", good)
write("load-short-file-keeps-track/files/short.trk", short)
write("load-short-file-keeps-track/expect-files/good.trk", good)
write("load-short-file-keeps-track/expect-files/short.trk", short)
write("load-short-file-keeps-track/expect-files/out.trk", good)
write("load-long-file-takes-first-1802/files/long.trk", long)
write("load-long-file-takes-first-1802/expect-files/long.trk", long)
write("load-long-file-takes-first-1802/expect-files/out.trk", long[:SIZE])

# A missing file while the list is shown.
write("load-missing-while-listed/files/alpha.trk", uniform(6, 1, 1))
write("load-missing-while-listed/files/bravo.trk", uniform(6, 1, 1))

# Save while listed: bravo.trk gets the track loaded from alpha.trk.
alpha = uniform(24, 7, 3)
write("save-while-listed-uses-listed-name/files/alpha.trk", alpha)
write("save-while-listed-uses-listed-name/files/bravo.trk", track())
write("save-while-listed-uses-listed-name/expect-files/alpha.trk", alpha)
write("save-while-listed-uses-listed-name/expect-files/bravo.trk", alpha)

# Save then load: every byte comes back, unknown values included.
odd = track()
for i in range(SIZE):
    odd[i] = (i * 7) % 19  # known codes everywhere: elements 0..18, terrains 0..18
odd[el(3, 0)] = 201
odd[te(4, 0)] = 40
odd[900] = 9
odd[1801] = 0xA5
write("save-then-load-round-trip/files/odd.trk", odd)
write("save-then-load-round-trip/expect-files/odd.trk", odd)
write("save-then-load-round-trip/expect-files/out.trk", odd)

# Counts before Alt-L and Alt-S.
write("count-before-load-and-save/files/default.trk", uniform(6, 1, 1))
write("count-before-load-and-save/expect-files/default.trk", uniform(6, 1, 1))

# The game.
write("run-game-return-ok-keeps-last-cell/files/alpha.trk", uniform(6, 1, 1))
write("run-game-count-reaches-set-up/files/alpha.trk", uniform(6, 1, 1))


def game(path, body):
    write(path, "#!/bin/sh\n" + body)
    os.chmod(os.path.join(HERE, path), 0o755)


game("run-game-return-ok-keeps-last-cell/files/zv.com", "exit 0\n")
counting = (
    "# Ends with 7, then 255, then 12; each run counts itself in the file n.\n"
    "n=$(cat n 2>/dev/null || echo 0)\n"
    "echo $((n + 1)) > n\n"
    "case $n in 0) exit 7 ;; 1) exit 255 ;; *) exit 12 ;; esac\n"
)
game("run-game-error-numbers/files/zv.com", counting)
write("run-game-error-numbers/files/alpha.trk", track())
game("run-game-error-numbers/expect-files/zv.com", counting)
write("run-game-error-numbers/expect-files/alpha.trk", track())
write("run-game-error-numbers/expect-files/n", "3\n")
game("run-game-count-reaches-set-up/files/zv.com", counting)
game("run-game-count-reaches-set-up/expect-files/zv.com", counting)
write("run-game-count-reaches-set-up/expect-files/alpha.trk", uniform(6, 1, 1))
write("run-game-count-reaches-set-up/expect-files/n", "1\n")

# Saving with nothing loaded: zeros but for the corners placed, under the
# name from before, DEFAULT, created in upper case.
corners = track()
for i in (0, 29, 870, 899):
    corners[i] = 6
corners[901] = corners[1800] = 1
write("save-before-any-load-writes-the-edits/expect-files/DEFAULT.TRK", corners)

# Undo and redo. The track: terrain 6 everywhere, no element, scenery ALPINE;
# the element palette's first ┌ (element 6, cell 31,9) is the source.
plain = uniform(0, 6, 2)
plain[1801] = 0x3C


def placed_at(base, *cells, element=6):
    t = bytearray(base)
    for x, y in cells:
        t[el(x, y)] = element
    return t


write("undo-takes-back-a-placement/files/plain.trk", plain)
write("undo-takes-back-a-placement/expect-files/plain.trk", plain)
write("undo-takes-back-a-placement/expect-files/out.trk", plain)

write("redo-after-undo-places-again/files/plain.trk", plain)
write("redo-after-undo-places-again/expect-files/plain.trk", plain)
write("redo-after-undo-places-again/expect-files/out.trk", placed_at(plain, (5, 5)))

# One click, then five Enters along the step, then one more click: two
# undos leave the first click's element alone.
write("undo-counts-a-count-as-one-step/files/plain.trk", plain)
write("undo-counts-a-count-as-one-step/expect-files/plain.trk", plain)
write("undo-counts-a-count-as-one-step/expect-files/out.trk", placed_at(plain, (5, 5)))

# A drag over three cells is one step.
write("undo-takes-back-a-drag-whole/files/plain.trk", plain)
write("undo-takes-back-a-drag-whole/expect-files/plain.trk", plain)
write("undo-takes-back-a-drag-whole/expect-files/out.trk", plain)

write("new-change-after-undo-drops-the-redo/files/plain.trk", plain)
write("new-change-after-undo-drops-the-redo/expect-files/plain.trk", plain)
write("new-change-after-undo-drops-the-redo/expect-files/out.trk", placed_at(plain, (6, 6)))

# Saved, then picks, F6, the shifts and the game, none of them a step: the
# undo takes back the placement, and the file keeps what was saved.
write("undo-passes-over-what-makes-no-step/files/plain.trk", plain)
write("undo-passes-over-what-makes-no-step/expect-files/plain.trk", placed_at(plain, (5, 5)))
write("undo-passes-over-what-makes-no-step/expect-files/out.trk", plain)

write("undo-with-nothing-to-undo-changes-nothing/files/plain.trk", plain)
write("undo-with-nothing-to-undo-changes-nothing/expect-files/plain.trk", plain)
write("undo-with-nothing-to-undo-changes-nothing/expect-files/out.trk", plain)

# An edit, then BRAVO loaded from the list over it: the undo brings back the
# edited ALPHA under its name, and the save goes to alpha.trk.
bravo = uniform(24, 7, 3)
for d in ("files", "expect-files"):
    write(f"undo-of-a-load-brings-back-the-edits-and-the-name/{d}/bravo.trk", bravo)
write("undo-of-a-load-brings-back-the-edits-and-the-name/files/alpha.trk", plain)
write("undo-of-a-load-brings-back-the-edits-and-the-name/expect-files/alpha.trk", placed_at(plain, (5, 5)))
write("undo-of-a-load-brings-back-the-edits-and-the-name/expect-files/out.trk", placed_at(plain, (5, 5)))

# Each character typed into a field is a step: the scenery typed last goes
# first, then the second letter of the name.
write("undo-takes-back-one-typed-character/files/plain.trk", plain)
write("undo-takes-back-one-typed-character/expect-files/plain.trk", plain)
write("undo-takes-back-one-typed-character/expect-files/out.trk", plain)


# Blocks. The pattern: every cell of the grid differs from its neighbours in
# element and terrain, so a copied piece is known wherever it lands.
def pattern():
    t = track()
    for y in range(30):
        for x in range(30):
            t[el(x, y)] = (x + 2 * y) % 11 + 1
            t[te(x, y)] = (3 * x + y) % 5 + 1
    t[900] = 2
    t[1801] = 0x77
    return t


def piece(t, left, top, width, height):
    return [[(t[el(left + c, top + r)], t[te(left + c, top + r)]) for c in range(width)] for r in range(height)]


def pasted(t, cells, left, top):
    t = bytearray(t)
    for r, row in enumerate(cells):
        for c, (e, g) in enumerate(row):
            if left + c < 30 and top + r < 30:
                t[el(left + c, top + r)], t[te(left + c, top + r)] = e, g
    return t


def filled(t, left, top, right, bottom, element=None, terrain=None):
    t = bytearray(t)
    for y in range(top, bottom + 1):
        for x in range(left, right + 1):
            if element is not None:
                t[el(x, y)] = element
            if terrain is not None:
                t[te(x, y)] = terrain
    return t


def block_report(mark, block, cells):
    """What --blocks-out writes: the mark, the block, the clipboard's cells."""
    text = f"mark {mark or 'none'}\nblock {block or 'none'}\n"
    text += f"clipboard {len(cells[0])} by {len(cells)}\n"
    for row in cells:
        text += " ".join(f"{e:02X}/{g:02X}" for e, g in row) + "\n"
    return text


pat = pattern()
block_5_5 = piece(pat, 5, 5, 3, 2)  # the block every copy below takes

# Pasted with its corner on 28,28: the third column and anything below row
# 29 fall past the edge.
name = "paste-clipped-at-the-grid-edge"
write(f"{name}/files/pattern.trk", pat)
write(f"{name}/expect-files/pattern.trk", pat)
write(f"{name}/expect-files/out.trk", pasted(pat, block_5_5, 28, 28))
write(f"{name}/expect-files/block.txt", block_report("5,5", "5,5 to 28,29", block_5_5))

# Into BRAVO after loading it: pasted twice along the step, from 10,0 and 11,0.
name = "paste-into-another-track-after-a-load"
bravo_plain = uniform(0, 6, 1)
write(f"{name}/files/alpha.trk", pat)
write(f"{name}/files/bravo.trk", bravo_plain)
write(f"{name}/expect-files/alpha.trk", pat)
write(f"{name}/expect-files/bravo.trk", bravo_plain)
write(f"{name}/expect-files/out.trk", pasted(pasted(bravo_plain, block_5_5, 10, 0), block_5_5, 11, 0))
write(f"{name}/expect-files/block.txt", block_report(None, None, block_5_5))

# Cut, then pasted at 20,20: the block is emptied, the piece lands whole.
name = "cut-empties-the-block"
write(f"{name}/files/pattern.trk", pat)
write(f"{name}/expect-files/pattern.trk", pat)
write(f"{name}/expect-files/out.trk", pasted(filled(pat, 5, 5, 7, 6, 0, 0), block_5_5, 20, 20))
write(f"{name}/expect-files/block.txt", block_report("5,5", "5,5 to 20,21", block_5_5))

# A block filled from each kind of source: the element palette, the terrain
# palette, a grid cell with an element and one without; a legend cell
# places nothing.
name = "fill-a-block-from-each-kind-of-source"
sources = uniform(2, 6, 1)
sources[el(0, 10)], sources[te(0, 10)] = 24, 7
sources[el(1, 10)], sources[te(1, 10)] = 0, 5
write(f"{name}/files/sources.trk", sources)
write(f"{name}/expect-files/sources.trk", sources)
result = filled(sources, 1, 1, 2, 2, element=6)
result = filled(result, 4, 1, 5, 2, terrain=3)
result = filled(result, 7, 1, 8, 2, element=24)
result = filled(result, 10, 1, 11, 2, element=0, terrain=5)
write(f"{name}/expect-files/out.trk", result)

# The bucket: terrain 3 fills the inside of a ring of terrain 2 that is
# open only at its corners, so only a fill through four neighbours stays
# inside; element 6 then fills every cell without an element, the ring
# being no border on the element layer.
name = "bucket-fill-stops-where-the-layer-differs"
ring = uniform(0, 6, 1)
for i in range(11, 14):
    for x, y in ((i, 10), (i, 14), (10, i), (14, i)):
        ring[te(x, y)] = 2
ring[el(12, 12)] = 24
write(f"{name}/files/ring.trk", ring)
write(f"{name}/expect-files/ring.trk", ring)
result = filled(ring, 11, 11, 13, 13, terrain=3)
result = filled(result, 0, 0, 29, 29, element=6)
result[el(12, 12)] = 24
write(f"{name}/expect-files/out.trk", result)

# A new track while NEW1 is taken (in lower case): NEW2, the grid empty, the
# scenery and the last byte kept; the save creates NEW2.TRK.
name = "new-track-takes-the-first-name-no-track-has"
empty_pattern = filled(pat, 0, 0, 29, 29, 0, 0)
write(f"{name}/files/alpha.trk", pat)
write(f"{name}/files/new1.trk", uniform(0, 6, 1))
write(f"{name}/expect-files/alpha.trk", pat)
write(f"{name}/expect-files/new1.trk", uniform(0, 6, 1))
write(f"{name}/expect-files/NEW2.TRK", empty_pattern)
write(f"{name}/expect-files/out.trk", empty_pattern)

# Fill, cut, a paste with a count, a bucket fill and a new track, then four
# undos: only the fill stands, under the track's own name.
name = "undo-takes-back-each-block-command-whole"
write(f"{name}/files/pattern.trk", pat)
write(f"{name}/expect-files/pattern.trk", pat)
write(f"{name}/expect-files/out.trk", filled(pat, 1, 1, 2, 2, element=6))
