"""The single bitmaps: the folder-choice dialog's glyphs and the wizard's logo."""

from glyphs16 import BLUE_FOLDER, DGREEN, DGREY, GREY, LGREEN, LGREY, folder_open
from pixelart import FONT5, Img, text_width


def current_folder():
    """The current folder's entry: an open blue folder with a green marker."""
    im = Img(16, 16)
    folder_open(im, *BLUE_FOLDER)
    im.poly([(9, 0), (15, 3), (9, 6)], LGREEN, DGREEN)
    return im


def drive(network):
    im = Img(16, 16)
    im.rect(0, 5, 15, 12, LGREY)
    im.frame(0, 5, 15, 12, DGREY)
    im.line(1, 6, 14, 6, (255, 255, 255))
    im.rect(2, 9, 9, 10, GREY)
    im.rect(12, 9, 13, 10, (40, 200, 40))
    if network:
        im.rect(7, 13, 8, 15, DGREY)
        im.rect(2, 14, 13, 15, DGREY)
        im.rect(0, 0, 15, 4, (255, 0, 255))
        im.rect(5, 1, 10, 3, (90, 150, 230))
        im.frame(5, 1, 10, 3, (10, 40, 130))
        im.rect(7, 4, 8, 4, DGREY)
    return im


def logo():
    """544 x 260: a blue band with the product name; the lower 70 rows stay a calm pale field,
    since the pages write the legal notice and titles there."""
    w, h = 544, 260
    im = Img(w, h, (246, 248, 252))
    top, bottom = 20, 170
    for y in range(top, bottom):
        t = (y - top) / (bottom - top)
        c = (round(20 + 40 * t), round(60 + 90 * t), round(150 + 80 * t))
        im.rect(0, y, w - 1, y, c)
    for x in range(0, w, 2):
        shade = 200 + (x * 40) // w
        im.set(x, top - 1, (shade, shade, 255))
        im.set(x, bottom, (shade, shade, 255))
    for i in range(6):
        cx, cy, r = 60 + i * 90, 95 + (i % 2) * 30, 24 + (i * 7) % 20
        im.ring(cx, cy, r, (90 + i * 10, 140 + i * 10, 230), 2.0)
    scale = 10
    name = "ZOL-5"
    tw = text_width(name, FONT5, scale)
    x0, y0 = (w - tw) // 2, top + (bottom - top - 7 * scale) // 2
    im.text(x0 + 4, y0 + 4, name, FONT5, (10, 30, 80), scale)
    im.text(x0, y0, name, FONT5, (255, 255, 255), scale)
    im.rect(0, bottom + 8, w - 1, bottom + 9, (180, 200, 235))
    return im
