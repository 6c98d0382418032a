"""The message window's 8 pictures of 64 x 64: error, question, warning and information for the
usual sky-blue window, then the same four drawn to stand out on the red window."""

from pixelart import Img

WHITE = (255, 255, 255)
BLACK = (0, 0, 0)
DARK_RED = (150, 0, 0)

# The signs, one character per pixel, scaled up when drawn.
QUESTION = [".#####.", "##...##", "##...##", ".....##", "....##.", "...##..", "..##...", "..##...",
            ".......", "..##...", "..##..."]
EXCLAMATION = ["##", "##", "##", "##", "##", "##", "##", "##", "..", "##", "##"]
LETTER_I = ["##", "##", "..", "##", "##", "##", "##", "##", "##", "##", "##"]


def sign(im, rows, scale, c, top=None):
    """The sign centred horizontally, at top (centred vertically without one)."""
    w, h = len(rows[0]) * scale, len(rows) * scale
    x0 = (im.w - w) // 2
    y0 = (im.h - h) // 2 if top is None else top
    for ry, row in enumerate(rows):
        for rx, bit in enumerate(row):
            if bit == "#":
                im.rect(x0 + rx * scale, y0 + ry * scale, x0 + rx * scale + scale - 1, y0 + ry * scale + scale - 1, c)


def badge(fill, edge, shine):
    """A disc with a darker rim and a lighter crescent at its upper left."""
    im = Img(64, 64)
    im.disc(31.5, 31.5, 30.5, edge)
    im.disc(31.5, 31.5, 27.5, fill)
    for y in range(64):
        for x in range(64):
            inner = (x - 31.5) ** 2 + (y - 31.5) ** 2 <= 26 ** 2
            outside = (x - 35.5) ** 2 + (y - 35.5) ** 2 > 27 ** 2
            if inner and outside:
                im.set(x, y, shine)
    return im


def cross(im, c):
    im.line(20, 20, 43, 43, c, 7)
    im.line(43, 20, 20, 43, c, 7)


def triangle(fill, edge):
    im = Img(64, 64)
    im.poly([(31.5, 1), (63, 58), (0, 58)], edge)
    im.poly([(31.5, 7), (57, 54), (6, 54)], fill)
    return im


def error(red):
    im = badge(WHITE, BLACK, (225, 225, 225)) if red else badge((210, 35, 35), (130, 0, 0), (240, 110, 110))
    cross(im, DARK_RED if red else WHITE)
    return im


def question(red):
    im = badge(WHITE, BLACK, (225, 225, 225)) if red else badge((60, 80, 200), (20, 30, 120), (130, 150, 235))
    sign(im, QUESTION, 4, DARK_RED if red else WHITE)
    return im


def warning(red):
    im = triangle((255, 235, 60), BLACK) if red else triangle((250, 200, 30), (150, 100, 0))
    sign(im, EXCLAMATION, 3, BLACK, top=20)
    return im


def information(red):
    im = badge(WHITE, BLACK, (225, 225, 225)) if red else badge((30, 140, 210), (0, 70, 130), (120, 195, 240))
    sign(im, LETTER_I, 4, DARK_RED if red else WHITE)
    return im


def pictures():
    return [f(red) for red in (False, True) for f in (error, question, warning, information)]
