#!/usr/bin/env python3
"""Writes the program's bitmaps into images/: the two image-list strips, the folder-choice dialog's
glyphs, the drive combo box's glyphs, the wizard's logo and the message window's pictures. Run from
anywhere; the output is the same byte for byte every time."""

import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from drives import fixed_drive, network_drive, removable_drive  # noqa: E402
from glyphs16 import glyphs  # noqa: E402
from others import current_folder, drive, logo  # noqa: E402
from pictures20 import pictures  # noqa: E402
from pictures64 import pictures as message_pictures  # noqa: E402
from pixelart import bmp_bytes, strip  # noqa: E402


def distinct(images, what):
    seen = {}
    for n, im in enumerate(images):
        key = tuple(tuple(row) for row in im.px)
        if key in seen:
            sys.exit(f"{what}: images {seen[key]} and {n} are the same")
        seen[key] = n


def main():
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "images")
    os.makedirs(out, exist_ok=True)
    g, p, m = glyphs(), pictures(), message_pictures()
    if len(g) != 118 or len(p) != 22 or len(m) != 8:
        sys.exit("wrong image count")
    distinct(g, "16 x 16")
    distinct(p, "20 x 20")
    distinct(m, "64 x 64")
    files = {
        "imgls16x16.bmp": strip(g),
        "im_pos.bmp": strip(p),
        "acurfldr.bmp": current_folder(),
        "dnormal.bmp": drive(False),
        "dnetwork.bmp": drive(True),
        "alogo.bmp": logo(),
        "dmessages.bmp": strip(m),
        "drvfixed.bmp": fixed_drive(),
        "drvrvmbl.bmp": removable_drive(),
        "drvntwrk.bmp": network_drive(),
    }
    for name, im in files.items():
        with open(os.path.join(out, name), "wb") as f:
            f.write(bmp_bytes(im))


if __name__ == "__main__":
    main()
