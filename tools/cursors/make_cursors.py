#!/usr/bin/env python3
"""Draws the hyperlink label's five hand cursors as 32 x 32 black-and-white
pictures with transparency and writes them as PNG files.

Run from anywhere:  python3 tools/cursors/make_cursors.py
Writes resources/cursors/<NAME>.png. Standard library only; the output is the
same byte for byte on every run. The hot spots are not in the pictures: the
labels library registers each cursor with its own (see prourllabel.cpp).

In the pictures below '#' is black, 'o' white and '.' transparent.
"""

import os
import struct
import zlib

SIZE = 32

POINTING_HAND = """
.....##
....#oo#
....#oo#
....#oo#
....#oo#
....#oo###
....#oo#oo###
....#oo#oo#oo##
.##.#oo#oo#oo#o#
#oo##oo#oo#oo#o#
#ooo#oooooooooo#
.#oo#oooooooooo#
..#oooooooooooo#
..#ooooooooooo#
...#oooooooooo#
...#ooooooooo#
....#oooooooo#
....#oooooooo#
....##########
"""

SMALL_POINTING_HAND = """
...##
..#oo#
..#oo#
..#oo####
..#oo#oo#o#
##o#ooooooo#
#oo#ooooooo#
.#ooooooooo#
..#ooooooo#
...#oooooo#
...########
"""

OPEN_HAND = """
........##
.....##.#oo###
....#oo##oo#oo#
....#oo##oo#oo#.##
.....#oo#oo#oo##oo#
.....#oo#oo#oo#oo#
..##.#oooooooooooo#
.#oo##oooooooooooo#
.#ooo#ooooooooooo#
..#ooooooooooooooo#
...#oooooooooooooo#
...#ooooooooooooo#
....#oooooooooooo#
.....#ooooooooooo#
.....#oooooooooo#
......###########
"""

FIST = """
..##.##.##
.#oo#oo#oo##
.#oo#oo#oo#o#
##oooooooooo#
#o#ooooooooo#
#ooooooooooo#
.#oooooooooo#
..#ooooooooo#
...#oooooooo#
...##########
"""

ARROW = """
#
##
#o#
#oo#
#ooo#
#oooo#
#ooooo#
#oooooo#
#ooooooo#
#oooo#####
#oo#oo#
#o#.#oo#
##..#oo#
#....#oo#
.....#oo#
......##
"""


def canvas():
    return [["."] * SIZE for _ in range(SIZE)]


def stamp(picture, art, left, top):
    for y, row in enumerate(art.strip("\n").split("\n")):
        for x, cell in enumerate(row):
            if cell != ".":
                picture[top + y][left + x] = cell


def png(picture):
    colours = {"#": b"\x00\x00\x00\xff", "o": b"\xff\xff\xff\xff", ".": b"\x00\x00\x00\x00"}
    raw = b"".join(b"\x00" + b"".join(colours[c] for c in row) for row in picture)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    out = os.path.join(root, "resources", "cursors")
    os.makedirs(out, exist_ok=True)

    pictures = {}
    # Hot spot (6, 0): the tip of the pointing finger.
    pictures["PRO_HANDPOINT"] = canvas()
    stamp(pictures["PRO_HANDPOINT"], POINTING_HAND, 0, 0)
    # Hot spot (13, 9): the fingertip of a smaller hand.
    pictures["PRO_SMALLHANDPOINT"] = canvas()
    stamp(pictures["PRO_SMALLHANDPOINT"], SMALL_POINTING_HAND, 10, 9)
    # Hot spot (4, 2): the top of the first finger of an open hand.
    pictures["PRO_GRABHAND"] = canvas()
    stamp(pictures["PRO_GRABHAND"], OPEN_HAND, 0, 0)
    # Hot spot (0, 0): the arrow's tip, with a closed hand beside it.
    pictures["PRO_GRABHANDARROW"] = canvas()
    stamp(pictures["PRO_GRABHANDARROW"], ARROW, 0, 0)
    stamp(pictures["PRO_GRABHANDARROW"], FIST, 12, 14)
    # Hot spot (0, 0): a closed hand just below and right of it.
    pictures["PRO_DRAGHAND"] = canvas()
    stamp(pictures["PRO_DRAGHAND"], FIST, 0, 0)

    for name, picture in pictures.items():
        with open(os.path.join(out, name + ".png"), "wb") as f:
            f.write(png(picture))


if __name__ == "__main__":
    main()
