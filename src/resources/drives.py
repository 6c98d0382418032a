"""The drive glyphs of the library's drive combo box: fixed, removable and network drives, 16 x 16.
The bottom-left pixel stays the key colour, which the box takes as transparent."""

from glyphs16 import BLACK, BLUE, DBLUE, DGREY, GREY, LBLUE, LGREY, WHITE
from pixelart import Img

LED = (40, 220, 60)
STEEL = (170, 176, 186)
DSTEEL = (96, 102, 112)


def disk_box(im, top):
    """A hard disk seen from the front: a top face, the front with its slot and its light."""
    im.poly([(2, top), (13, top), (15, top + 2), (0, top + 2)], WHITE, GREY)
    im.rect(0, top + 3, 15, top + 7, STEEL)
    im.frame(0, top + 3, 15, top + 7, DSTEEL)
    im.line(2, top + 5, 9, top + 5, DGREY)
    im.rect(12, top + 5, 13, top + 5, LED)


def fixed_drive():
    im = Img(16, 16)
    disk_box(im, 4)
    return im


def removable_drive():
    """A flash key lying across: its plug on the left, a blue body with a light."""
    im = Img(16, 16)
    im.rect(1, 6, 4, 10, LGREY)
    im.frame(1, 6, 4, 10, DGREY)
    im.rect(2, 7, 2, 7, BLACK)
    im.rect(2, 9, 2, 9, BLACK)
    im.rect(5, 4, 15, 12, BLUE)
    im.frame(5, 4, 15, 12, DBLUE)
    im.line(6, 5, 14, 5, LBLUE)
    im.rect(12, 10, 13, 10, LED)
    return im


def network_drive():
    """A disk on a cable that runs down to the network line."""
    im = Img(16, 16)
    disk_box(im, 1)
    im.rect(7, 9, 8, 12, DGREY)
    im.rect(2, 13, 15, 14, DGREY)
    im.rect(3, 13, 14, 13, GREY)
    return im
