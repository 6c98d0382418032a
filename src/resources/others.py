"""The single bitmaps: the folder-choice dialog's glyphs and the wizard's logo."""

from glyphs16 import BLUE_FOLDER, DGREEN, DGREY, GREY, LGREEN, LGREY, folder_open
from pixelart import Img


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


def rounded(im, x0, y0, x1, y1, r, c):
    """Fills a rectangle with corners rounded to radius r."""
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            cx = min(max(x, x0 + r), x1 - r)
            cy = min(max(y, y0 + r), y1 - r)
            if (x - cx) ** 2 + (y - cy) ** 2 <= r * r:
                im.set(x, y, c)


def product_name(im, x, y, c, back):
    """The product name in strokes 16 pixels wide, 322 x 80; `back` fills the letters' holes."""
    im.rect(x, y, x + 59, y + 15, c)
    im.rect(x, y + 64, x + 59, y + 79, c)
    im.poly([(x + 43, y + 15), (x + 59, y + 15), (x + 16, y + 64), (x, y + 64)], c)
    x += 76
    rounded(im, x, y, x + 63, y + 79, 22, c)
    rounded(im, x + 16, y + 16, x + 47, y + 63, 8, back)
    x += 80
    im.rect(x, y, x + 15, y + 79, c)
    im.rect(x, y + 64, x + 51, y + 79, c)
    x += 66
    im.rect(x, y + 33, x + 35, y + 47, c)
    x += 50
    im.rect(x, y, x + 55, y + 14, c)
    im.rect(x, y, x + 15, y + 43, c)
    rounded(im, x, y + 29, x + 57, y + 79, 20, c)
    rounded(im, x + 16, y + 44, x + 41, y + 64, 6, back)
    im.rect(x, y + 45, x + 15, y + 63, back)


def logo():
    """544 x 260: a blue band with the product name; the lower 70 rows stay a calm pale field,
    since the pages write the legal notice and titles there."""
    w, h = 544, 260
    im = Img(w, h, (246, 248, 252))
    top, bottom = 20, 170
    for y in range(top, bottom):
        t = (y - top) / (bottom - top)
        for x in range(w):
            light = 22 if (x + y) % 136 < 48 else 0
            blue = (20 + 40 * t + light // 2, 60 + 90 * t + light, 150 + 80 * t + light // 3)
            im.set(x, y, tuple(round(v) for v in blue))
    im.rect(0, top - 1, w - 1, top - 1, (200, 215, 240))
    im.rect(0, bottom, w - 1, bottom, (200, 215, 240))
    mask = Img(w, h, None)
    x0, y0 = (w - 322) // 2, top + (bottom - top - 80) // 2
    product_name(mask, x0, y0, True, None)
    ink = [(x, y) for y in range(h) for x in range(w) if mask.px[y][x]]
    for x, y in ink:
        im.set(x + 5, y + 5, (10, 30, 80))
    for x, y in ink:
        im.set(x, y, (255, 255, 255))
    return im
