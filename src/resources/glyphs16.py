"""The 118 glyphs of 16 x 16 pixels, in the order of the image numbers (ImageNumbers.h)."""

import math

from pixelart import FONT3, FONT5, KEY, Img

BLACK = (0, 0, 0)
WHITE = (255, 255, 255)
GREY = (128, 128, 128)
LGREY = (192, 192, 192)
DGREY = (64, 64, 64)
PAPER = (250, 250, 250)
LINE = (150, 150, 150)
GREEN = (40, 170, 40)
DGREEN = (0, 100, 0)
LGREEN = (120, 220, 110)
RED = (220, 30, 30)
DRED = (140, 0, 0)
LRED = (255, 120, 110)
BLUE = (40, 90, 210)
DBLUE = (10, 40, 130)
LBLUE = (140, 190, 250)
SKY = (200, 230, 255)
YELLOW = (255, 210, 40)
DYELLOW = (180, 130, 0)
LYELLOW = (255, 240, 150)
ORANGE = (240, 140, 20)
BROWN = (130, 80, 30)
PINK = (250, 150, 180)
VIOLET = (130, 60, 170)


def new():
    return Img(16, 16)


# Shapes shared by several glyphs.


def tick(im, dark, light, thick=True):
    pts = [(2, 8), (6, 12), (13, 3)]
    if thick:
        im.lines(pts, dark, 3)
        im.lines(pts, light, 1)
    else:
        im.lines(pts, dark, 2)


def cross(im, dark, light):
    im.line(3, 3, 12, 12, dark, 3)
    im.line(12, 3, 3, 12, dark, 3)
    im.line(3, 3, 12, 12, light)
    im.line(12, 3, 3, 12, light)


RIGHT_ARROW = [(1, 6), (8, 6), (8, 2), (14, 8), (8, 14), (8, 10), (1, 10)]
RIGHT_TRIANGLE = [(5, 3), (10, 8), (5, 13)]


def turn(pts, way):
    """A right-pointing shape turned to point "left", "up" or "down"."""
    if way == "left":
        return [(15 - x, y) for x, y in pts]
    if way == "up":
        return [(y, 15 - x) for x, y in pts]
    if way == "down":
        return [(y, x) for x, y in pts]
    return pts


def arrow(im, way, fill, edge):
    im.poly(turn(RIGHT_ARROW, way), fill, edge)


def page(im, x0=3, y0=1, x1=12, y1=14, lines=True, fold=True):
    im.rect(x0, y0, x1, y1, PAPER)
    im.frame(x0, y0, x1, y1, DGREY)
    if fold:
        for i in range(3):
            im.rect(x1 - 2 + i, y0, x1, y0 + i, KEY)
        im.line(x1 - 3, y0, x1, y0 + 3, DGREY)
        im.line(x1 - 3, y0, x1 - 3, y0 + 3, DGREY)
        im.line(x1 - 3, y0 + 3, x1, y0 + 3, DGREY)
    if lines:
        for y in range(y0 + 5, y1 - 1, 2):
            im.line(x0 + 2, y, x1 - 2, y, LINE)


def folder_closed(im, fill, dark, light):
    im.rect(1, 3, 6, 4, fill)
    im.frame(1, 3, 6, 5, dark)
    im.rect(1, 5, 14, 13, fill)
    im.frame(1, 5, 14, 13, dark)
    im.line(2, 6, 13, 6, light)
    im.line(2, 6, 2, 12, light)


def folder_open(im, fill, dark, light):
    im.rect(1, 3, 6, 4, fill)
    im.frame(1, 3, 6, 5, dark)
    im.rect(1, 5, 12, 13, light)
    im.frame(1, 5, 12, 13, dark)
    front = [(4, 8), (15, 8), (12, 13), (1, 13)]
    im.poly(front, fill, dark)


def book_closed(im, cover, dark):
    im.rect(4, 12, 13, 14, PAPER)
    im.frame(4, 12, 13, 14, dark)
    im.line(5, 13, 12, 13, LINE)
    im.rect(3, 1, 13, 12, cover)
    im.frame(3, 1, 13, 12, dark)
    im.rect(3, 1, 4, 14, dark)
    im.rect(7, 4, 11, 6, PAPER)
    im.frame(7, 4, 11, 6, dark)


def book_open(im, cover, dark):
    im.rect(0, 4, 15, 13, cover)
    im.frame(0, 4, 15, 13, dark)
    im.poly([(1, 3), (7, 4), (7, 12), (1, 11)], PAPER, dark)
    im.poly([(14, 3), (8, 4), (8, 12), (14, 11)], PAPER, dark)
    for y in (6, 8):
        im.line(3, y, 5, y + 1, LINE)
        im.line(10, y + 1, 12, y, LINE)


def floppy(im, body=BLUE, dark=DBLUE, x=1, y=1, size=14):
    s = size - 1
    im.rect(x, y, x + s, y + s, body)
    im.frame(x, y, x + s, y + s, dark)
    im.set(x + s, y, KEY)
    im.set(x + s - 1, y + 1, dark)
    w = size // 2
    im.rect(x + 3, y, x + 3 + w, y + size // 3, LGREY)
    im.frame(x + 3, y, x + 3 + w, y + size // 3, dark)
    im.rect(x + 3 + w - 2, y + 1, x + 3 + w - 1, y + size // 3 - 1, DGREY)
    im.rect(x + 2, y + s - size // 3 - 1, x + s - 2, y + s, PAPER)
    im.frame(x + 2, y + s - size // 3 - 1, x + s - 2, y + s, dark)


def magnifier(im, cx=6, cy=6, r=4.6, glass=SKY):
    im.disc(cx, cy, r, glass)
    im.ring(cx, cy, r + 0.5, DGREY, 1.3)
    im.line(cx + 4, cy + 4, 14, 14, BROWN, 3)
    im.line(cx + 3, cy + 3, cx + 4, cy + 4, DGREY, 2)
    im.set(cx - 2, cy - 2, WHITE)
    im.set(cx - 1, cy - 3, WHITE)


def printer(im):
    im.rect(4, 1, 11, 6, PAPER)
    im.frame(4, 1, 11, 6, DGREY)
    im.rect(1, 6, 14, 11, LGREY)
    im.frame(1, 6, 14, 11, DGREY)
    im.line(2, 7, 13, 7, WHITE)
    im.set(12, 9, GREEN)
    im.rect(4, 10, 11, 14, PAPER)
    im.frame(4, 10, 11, 14, DGREY)
    im.line(6, 12, 9, 12, LINE)


def gear(im, cx=7.5, cy=7.5, r=6.5, fill=GREY, dark=DGREY):
    for y in range(16):
        for x in range(16):
            dx, dy = x - cx, y - cy
            d = math.hypot(dx, dy)
            a = math.atan2(dy, dx)
            tooth = math.cos(a * 8) > 0.2
            limit = r if tooth else r - 2
            if d <= limit:
                im.set(x, y, fill)
            if limit - 1 < d <= limit:
                im.set(x, y, dark)
    im.disc(cx, cy, r * 0.33, KEY)
    im.ring(cx, cy, r * 0.33 + 0.9, dark, 1)


def padlock(im, closed):
    if closed:
        im.ring(7.5, 6, 4.5, DGREY, 1.6)
    else:
        im.ring(11.5, 5, 3.5, DGREY, 1.6)
        im.rect(8, 5, 15, 7, KEY)
        im.rect(14, 5, 15, 6, DGREY)
    x1 = 13 if closed else 10
    im.rect(2, 7, x1, 14, YELLOW)
    im.frame(2, 7, x1, 14, DYELLOW)
    kx = (2 + x1) // 2
    im.rect(kx, 9, kx, 12, BROWN)
    im.rect(kx - 1, 9, kx + 1, 10, BROWN)


def cells(im, bold):
    """A 3 x 3 table of light cells with the border lines in `bold` drawn dark."""
    im.rect(1, 1, 14, 14, WHITE)
    for v in (1, 5, 10, 14):
        im.line(v, 1, v, 14, LGREY)
        im.line(1, v, 14, v, LGREY)
    # Each border name draws one or more lines: the inner ones come in pairs.
    lines_of = {
        "top": [(1, 1, 14, 1)], "bottom": [(1, 14, 14, 14)], "left": [(1, 1, 1, 14)], "right": [(14, 1, 14, 14)],
        "h": [(1, 5, 14, 5), (1, 10, 14, 10)], "v": [(5, 1, 5, 14), (10, 1, 10, 14)],
    }
    for name in bold:
        for line in lines_of[name]:
            im.line(*line, BLACK, 1)


def text_lines(im, spans):
    for y, x0, x1 in spans:
        im.line(x0, y, x1, y, DGREY)
        im.line(x0, y + 1, x1, y + 1, DGREY)


def box(im, fill=WHITE, frame=GREY):
    im.rect(2, 2, 13, 13, fill)
    im.line(2, 2, 13, 2, frame)
    im.line(2, 2, 2, 13, frame)
    im.line(3, 3, 12, 3, DGREY)
    im.line(3, 3, 3, 12, DGREY)
    im.line(2, 13, 13, 13, WHITE)
    im.line(13, 2, 13, 13, WHITE)
    im.line(3, 12, 12, 12, LGREY)
    im.line(12, 3, 12, 12, LGREY)


def tile(im, fill, dark, label):
    im.rect(1, 2, 14, 13, fill)
    im.frame(1, 2, 14, 13, dark)
    im.text(2, 5, label, FONT3, WHITE)


def band_page(im, fill, label):
    page(im, 2, 0, 13, 15, lines=False)
    for y in (3, 5):
        im.line(4, y, 9, y, LINE)
    im.rect(1, 8, 14, 14, fill)
    im.text(2, 9, label, FONT3, WHITE)


def window(im):
    im.rect(1, 2, 14, 13, WHITE)
    im.frame(1, 2, 14, 13, DBLUE)
    im.rect(1, 2, 14, 4, BLUE)


# The glyphs, one function each.


def g_ok(im): tick(im, DGREEN, LGREEN)
def g_cancel(im): cross(im, DRED, LRED)
def g_next(im): arrow(im, "right", GREEN, DGREEN)


def g_undo(im):
    im.ring(8, 9, 5.5, BLUE, 2.2)
    im.rect(0, 10, 15, 15, KEY)
    im.poly([(0, 9), (6, 9), (3, 14)], BLUE, DBLUE)
    im.line(12, 9, 12, 13, BLUE, 2)


def g_redo(im):
    g_undo(im)
    im.px = [list(reversed(row)) for row in im.px]


def g_apply(im):
    im.disc(7.5, 7.5, 7, GREEN)
    im.ring(7.5, 7.5, 7.5, DGREEN, 1)
    im.lines([(4, 8), (7, 11), (11, 4)], WHITE, 2)


def g_skip(im):
    im.poly([(1, 2), (10, 7.5), (1, 13)], GREEN, DGREEN)
    im.rect(11, 2, 13, 13, GREEN)
    im.frame(11, 2, 13, 13, DGREEN)


def g_up(im): arrow(im, "up", LBLUE, DBLUE)
def g_down(im): arrow(im, "down", LBLUE, DBLUE)
def g_left(im): arrow(im, "left", LBLUE, DBLUE)
def g_right(im): arrow(im, "right", LBLUE, DBLUE)


def g_minus(im):
    im.rect(2, 6, 13, 9, RED)
    im.frame(2, 6, 13, 9, DRED)


def g_minus2(im):
    im.disc(7.5, 7.5, 7, LRED)
    im.ring(7.5, 7.5, 7.5, DRED, 1)
    im.rect(3, 7, 12, 8, WHITE)


def g_plus(im):
    im.rect(6, 2, 9, 13, GREEN)
    im.rect(2, 6, 13, 9, GREEN)
    im.lines([(6, 2), (9, 2), (9, 6), (13, 6), (13, 9), (9, 9), (9, 13), (6, 13), (6, 9), (2, 9), (2, 6),
              (6, 6)], DGREEN, closed=True)


def g_calend(im):
    im.rect(1, 2, 14, 14, WHITE)
    im.frame(1, 2, 14, 14, DGREY)
    im.rect(1, 2, 14, 5, RED)
    for x in (4, 11):
        im.rect(x, 0, x, 3, DGREY)
    for y in (7, 9, 11):
        for x in (3, 6, 9, 12):
            im.set(x, y, DGREY)
            im.set(x - 1, y, DGREY)
    im.rect(8, 10, 10, 12, RED)


def g_imp(im):
    im.rect(1, 10, 14, 14, LGREY)
    im.frame(1, 10, 14, 14, DGREY)
    im.rect(4, 10, 11, 11, DGREY)
    im.poly([(6, 0), (9, 0), (9, 5), (12, 5), (7.5, 11), (3, 5), (6, 5)], GREEN, DGREEN)


def g_exp(im):
    im.rect(1, 10, 14, 14, LGREY)
    im.frame(1, 10, 14, 14, DGREY)
    im.poly([(6, 11), (9, 11), (9, 6), (12, 6), (7.5, 0), (3, 6), (6, 6)], ORANGE, BROWN)


def g_edit(im):
    im.poly([(11, 1), (14, 4), (5, 13), (2, 10)], YELLOW, DYELLOW)
    im.poly([(2, 10), (5, 13), (1, 14)], (240, 200, 160), BROWN)
    im.set(1, 14, BLACK)
    im.line(11, 1, 14, 4, PINK, 2)


def g_erase(im):
    im.poly([(9, 1), (15, 7), (8, 14), (2, 8)], PINK, DRED)
    im.poly([(2, 8), (5, 5), (11, 11), (8, 14)], WHITE, DRED)
    im.line(1, 15, 14, 15, GREY)


def g_land(im):
    page(im, 0, 3, 15, 12, lines=False, fold=False)
    for y in (6, 8, 10):
        im.line(2, y, 13, y, LINE)


def g_port(im):
    page(im, 3, 0, 12, 15, lines=False, fold=False)
    for y in (3, 5, 7, 9, 11, 13):
        im.line(5, y, 10, y, LINE)


def g_open(im): folder_open(im, YELLOW, DYELLOW, LYELLOW)


def g_load(im):
    floppy(im, x=0, y=0, size=12)
    im.poly([(10, 6), (13, 6), (13, 10), (15, 10), (11.5, 15), (8, 10), (10, 10)], GREEN, DGREEN)


def g_save(im): floppy(im)


def g_save2(im):
    floppy(im, x=0, y=0, size=13)
    im.lines([(8, 11), (10, 13), (15, 7)], DGREEN, 2)


def g_save3(im):
    floppy(im, body=VIOLET, dark=(60, 20, 90), x=4, y=0, size=11)
    floppy(im, x=0, y=4, size=12)


def g_zoomou(im):
    magnifier(im)
    im.rect(4, 6, 8, 6, DBLUE)


def g_zoomin(im):
    magnifier(im)
    im.rect(4, 6, 8, 6, DBLUE)
    im.rect(6, 4, 6, 8, DBLUE)


def g_look(im):
    im.poly([(0, 8), (4, 4), (11, 4), (15, 8), (11, 12), (4, 12)], WHITE, DGREY)
    im.disc(7.5, 8, 3.3, BLUE)
    im.disc(7.5, 8, 1.5, BLACK)
    im.set(6, 6, WHITE)


def g_find(im): magnifier(im, 6, 6, 5.0)


def g_size(im):
    im.line(2, 2, 13, 13, DBLUE, 2)
    im.poly([(1, 1), (7, 1), (1, 7)], BLUE, DBLUE)
    im.poly([(14, 14), (8, 14), (14, 8)], BLUE, DBLUE)
    im.frame(0, 0, 15, 15, LINE)


def g_paste(im):
    im.rect(1, 2, 11, 14, BROWN)
    im.frame(1, 2, 11, 14, (80, 50, 20))
    im.rect(4, 1, 8, 3, LGREY)
    im.frame(4, 1, 8, 3, DGREY)
    page(im, 6, 6, 15, 15, lines=True, fold=False)


def g_copy(im):
    page(im, 1, 0, 9, 10, lines=True, fold=False)
    page(im, 6, 5, 14, 15, lines=True, fold=False)


def g_prn(im): printer(im)


def g_noprn(im):
    printer(im)
    im.ring(7.5, 7.5, 7.5, RED, 1.8)
    im.line(3, 3, 12, 12, RED, 2)


def g_prnset(im):
    printer(im)
    im.rect(8, 8, 15, 15, KEY)
    tmp = Img(16, 16)
    gear(tmp, 3.5, 3.5, 3.6, YELLOW, BROWN)
    for y in range(8):
        for x in range(8):
            if tmp.get(x, y) != KEY:
                im.set(x + 8, y + 8, tmp.get(x, y))


def g_newdoc(im):
    page(im, 2, 2, 11, 15)
    star = [(12, 0), (13, 3), (15, 3), (13, 5), (14, 8), (12, 6), (10, 8), (11, 5), (9, 3), (11, 3)]
    im.poly(star, YELLOW, ORANGE)


def g_deldoc(im):
    page(im, 1, 0, 10, 13)
    im.line(8, 8, 14, 14, RED, 2)
    im.line(14, 8, 8, 14, RED, 2)


def g_goindoc(im):
    page(im, 5, 0, 14, 15)
    im.poly([(0, 6), (5, 6), (5, 3), (10, 8), (5, 13), (5, 10), (0, 10)], GREEN, DGREEN)


def g_lookdoc(im):
    page(im, 1, 0, 11, 14)
    im.disc(10, 10, 3.2, SKY)
    im.ring(10, 10, 3.7, DGREY, 1.2)
    im.line(12, 12, 15, 15, BROWN, 2)


def g_lookall(im):
    for cx in (4, 11):
        im.disc(cx, 10, 3.6, DGREY)
        im.disc(cx, 10, 2.2, SKY)
        im.rect(cx - 2, 3, cx + 1, 7, DGREY)
    im.rect(6, 5, 9, 8, GREY)


def g_refresh(im):
    im.ring(7.5, 7.5, 6, GREEN, 2.2)
    im.rect(0, 6, 5, 9, KEY)
    im.rect(10, 6, 15, 9, KEY)
    im.poly([(9, 6), (15, 6), (12, 10)], GREEN, DGREEN)
    im.poly([(0, 9), (6, 9), (3, 5)], GREEN, DGREEN)


def g_recalc(im):
    sigma = [(2, 1), (13, 1), (13, 4), (11, 3), (6, 3), (9, 8), (6, 13), (11, 12), (13, 11), (13, 14),
             (2, 14), (2, 13), (6, 8), (2, 2)]
    im.poly(sigma, BLUE, DBLUE)


def g_picture(im):
    im.rect(0, 2, 15, 13, SKY)
    im.frame(0, 2, 15, 13, BROWN)
    im.disc(11, 5.5, 1.8, YELLOW)
    im.poly([(1, 12), (5, 6), (9, 12)], GREEN, DGREEN)
    im.poly([(6, 12), (10, 8), (14, 12)], (80, 160, 60), DGREEN)


def g_home(im):
    im.poly([(0, 8), (7.5, 1), (15, 8)], RED, DRED)
    im.rect(2, 8, 13, 14, LYELLOW)
    im.frame(2, 8, 13, 14, BROWN)
    im.rect(6, 10, 9, 14, BROWN)
    im.rect(10, 9, 12, 11, SKY)


def g_calc(im):
    im.rect(2, 0, 13, 15, LGREY)
    im.frame(2, 0, 13, 15, DGREY)
    im.rect(4, 2, 11, 4, (200, 230, 190))
    im.frame(4, 2, 11, 4, DGREY)
    for y in (7, 10, 13):
        for x in (4, 7, 10):
            im.rect(x, y, x + 1, y + 1, DGREY if (x, y) != (10, 13) else RED)


def g_inwin(im):
    window(im)
    im.rect(5, 7, 10, 11, LBLUE)
    im.frame(5, 7, 10, 11, DBLUE)


def corner_arrows(im, inward, c, dark):
    head = [(6, 6), (6, 2), (2, 6)] if inward else [(0, 0), (5, 0), (0, 5)]
    shaft = ((0, 0), (4, 4)) if inward else ((2, 2), (4, 4))
    for fx, fy in ((False, False), (True, False), (False, True), (True, True)):
        def m(p):
            return (15 - p[0] if fx else p[0], 15 - p[1] if fy else p[1])
        im.line(*m(shaft[0]), *m(shaft[1]), c, 2)
        im.poly([m(p) for p in head], c, dark)


def g_reduce(im):
    im.rect(7, 7, 8, 8, DGREY)
    corner_arrows(im, True, BLUE, DBLUE)


def g_grow(im):
    im.rect(5, 5, 10, 10, LGREY)
    im.frame(5, 5, 10, 10, DGREY)
    corner_arrows(im, False, GREEN, DGREEN)


def g_ru(im):
    im.rect(1, 3, 14, 5, WHITE)
    im.rect(1, 6, 14, 8, (0, 57, 166))
    im.rect(1, 9, 14, 11, (213, 43, 30))
    im.frame(0, 2, 15, 12, GREY)


def g_ua(im):
    im.rect(1, 3, 14, 7, (0, 91, 187))
    im.rect(1, 8, 14, 12, (255, 213, 0))
    im.frame(0, 2, 15, 13, GREY)


def g_aleft(im): text_lines(im, [(1, 1, 14), (5, 1, 9), (9, 1, 14), (13, 1, 8)])
def g_acntrv(im): text_lines(im, [(1, 1, 14), (5, 4, 11), (9, 2, 13), (13, 5, 10)])
def g_aright(im): text_lines(im, [(1, 1, 14), (5, 6, 14), (9, 1, 14), (13, 7, 14)])


def valign(im, y0):
    im.rect(0, 0, 15, 15, KEY)
    im.line(0, {0: 0, 5: 7, 10: 15}[y0], 15, {0: 0, 5: 7, 10: 15}[y0], LINE)
    for x0 in (2, 9):
        top = {0: 1, 5: 4, 10: 8}[y0]
        h = 7 if x0 == 2 else 5
        if y0 == 10:
            top = 14 - h
        elif y0 == 5:
            top = 7 - h // 2
        im.rect(x0, top, x0 + 4, top + h, BLUE)
        im.frame(x0, top, x0 + 4, top + h, DBLUE)
    im.line(0, {0: 0, 5: 7, 10: 15}[y0], 15, {0: 0, 5: 7, 10: 15}[y0], BLACK)


def g_atop(im): valign(im, 0)
def g_acntrh(im): valign(im, 5)
def g_abottom(im): valign(im, 10)


def g_snglline(im):
    im.rect(0, 4, 15, 11, WHITE)
    im.frame(0, 4, 15, 11, GREY)
    im.rect(2, 7, 10, 8, DGREY)
    im.line(12, 6, 12, 9, BLACK)


def g_mltyline(im):
    im.rect(1, 0, 14, 15, WHITE)
    im.frame(1, 0, 14, 15, GREY)
    for y, x1 in ((3, 12), (6, 11), (9, 12), (12, 8)):
        im.line(3, y, x1, y, BLACK)


def g_font(im):
    for y, row in enumerate(FONT5["A"]):
        for x, bit in enumerate(row):
            if bit == "#":
                im.rect(2 * x, 2 * y, 2 * x + 1, 2 * y + 1, BLUE)
    im.text(11, 7, "a", {"a": [".##.", "...#", ".###", "#..#", ".###"]}, RED)
    im.line(0, 15, 15, 15, BLACK)


def g_snowfl(im):
    for k in range(6):
        a = k * math.pi / 3
        ex, ey = 7.5 + 7 * math.cos(a), 7.5 + 7 * math.sin(a)
        im.line(7, 7, round(ex), round(ey), BLUE)
        im.line(8, 8, round(ex), round(ey), BLUE)
        mx, my = 7.5 + 4.5 * math.cos(a), 7.5 + 4.5 * math.sin(a)
        for s in (-1, 1):
            b = a + s * 0.9
            im.line(round(mx), round(my), round(mx + 2.5 * math.cos(b)), round(my + 2.5 * math.sin(b)), LBLUE)
    im.disc(7.5, 7.5, 1.5, WHITE)


def g_doc1(im): page(im)


def g_docmult(im):
    page(im, 5, 0, 14, 10, lines=False)
    page(im, 3, 2, 12, 12, lines=False)
    page(im, 1, 4, 10, 15)


def g_mnuclps(im):
    im.line(4, 4, 4, 14, LINE)
    im.line(4, 10, 10, 10, LINE)
    im.line(4, 14, 10, 14, LINE)
    im.rect(1, 0, 7, 6, WHITE)
    im.frame(1, 0, 7, 6, DGREY)
    im.rect(3, 3, 5, 3, BLACK)
    im.rect(11, 9, 15, 11, BLUE)
    im.rect(11, 13, 15, 15, BLUE)


def g_mnuexpd(im):
    for y in (0, 9):
        im.rect(1, y, 7, y + 6, WHITE)
        im.frame(1, y, 7, y + 6, DGREY)
        im.rect(3, y + 3, 5, y + 3, BLACK)
        im.rect(4, y + 2, 4, y + 4, BLACK)
        im.line(8, y + 3, 9, y + 3, LINE)
        im.rect(11, y + 2, 15, y + 4, BLUE)


def g_bufview(im):
    im.rect(1, 2, 11, 14, BROWN)
    im.frame(1, 2, 11, 14, (80, 50, 20))
    im.rect(4, 1, 8, 3, LGREY)
    im.frame(4, 1, 8, 3, DGREY)
    im.rect(3, 5, 9, 12, PAPER)
    im.disc(10, 10, 3.2, SKY)
    im.ring(10, 10, 3.7, DGREY, 1.2)
    im.line(12, 12, 15, 15, DGREY, 2)


def g_cbunch(im): box(im)


def g_cbchkd(im):
    box(im)
    im.lines([(4, 7), (6, 9), (10, 5)], BLACK, 2)


def g_cbgryd(im):
    box(im, LGREY)
    im.lines([(4, 7), (6, 9), (10, 5)], GREY, 2)


def g_rbunch(im):
    im.disc(7.5, 7.5, 6, WHITE)
    im.ring(7.5, 7.5, 6.5, GREY, 1.2)
    im.ring(7.5, 7.5, 5.5, DGREY, 1)


def g_rbchkd(im):
    g_rbunch(im)
    im.disc(7.5, 7.5, 2.3, BLACK)


def g_trash(im):
    im.rect(2, 2, 13, 3, GREY)
    im.rect(6, 0, 9, 1, GREY)
    im.frame(2, 2, 13, 3, DGREY)
    im.poly([(3, 4), (12, 4), (11, 15), (4, 15)], LGREY, DGREY)
    for x in (6, 9):
        im.line(x, 6, x, 13, GREY)


def g_larrow(im): im.poly(turn(RIGHT_TRIANGLE, "left"), BLACK, BLACK)
def g_rarrow(im): im.poly(RIGHT_TRIANGLE, BLACK, BLACK)
def g_uarrow(im): im.poly(turn(RIGHT_TRIANGLE, "up"), BLACK, BLACK)
def g_darrow(im): im.poly(turn(RIGHT_TRIANGLE, "down"), BLACK, BLACK)


def g_clpsall(im):
    for x, y in ((0, 0), (5, 5)):
        im.rect(x, y, x + 9, y + 9, WHITE)
        im.frame(x, y, x + 9, y + 9, DGREY)
        im.rect(x + 2, y + 4, x + 7, y + 5, BLACK)


def g_lookfnd(im):
    magnifier(im)
    im.lines([(3, 6), (5, 8), (9, 4)], DGREEN, 2)


def g_fndnext(im):
    magnifier(im, 5, 5, 4.2)
    im.poly([(9, 10), (15, 13), (9, 16)], GREEN, DGREEN)
    im.rect(9, 11, 15, 15, KEY)
    im.poly([(10, 9), (15, 12), (10, 15)], GREEN, DGREEN)


def g_fndprev(im):
    g_fndnext(im)
    im.px = [list(reversed(row)) for row in im.px]


def chevrons(im, way):
    pts = [[(2, 2), (7, 7.5), (2, 13)], [(8, 2), (13, 7.5), (8, 13)]]
    for p in pts:
        p = [(round(x), round(y)) for x, y in p]
        im.lines(p, DBLUE, 3)
        im.lines(p, LBLUE, 1)
    if way == "left":
        im.px = [list(reversed(row)) for row in im.px]


def g_bigleft(im): chevrons(im, "left")
def g_bigrght(im): chevrons(im, "right")
def g_gear(im): gear(im)
def g_prev(im): arrow(im, "left", GREEN, DGREEN)


WHITE_FOLDER = ((240, 240, 240), GREY, WHITE)
BLUE_FOLDER = ((90, 150, 230), DBLUE, (170, 210, 255))


def g_fdclsw(im): folder_closed(im, *WHITE_FOLDER)
def g_fdopnw(im): folder_open(im, *WHITE_FOLDER)
def g_fdclsb(im): folder_closed(im, *BLUE_FOLDER)
def g_fdopnb(im): folder_open(im, *BLUE_FOLDER)
def g_savertf(im): band_page(im, BLUE, "RTF")
def g_savexls(im): band_page(im, GREEN, "XLS")


def g_boldsym(im):
    for y, row in enumerate(FONT5["B"]):
        for x, bit in enumerate(row):
            if bit == "#":
                im.rect(3 + 2 * x, 1 + 2 * y, 5 + 2 * x, 2 + 2 * y, BLACK)


def g_italsym(im):
    for y in range(14):
        x = 9 - y // 3
        im.rect(x, 1 + y, x + 1, 1 + y, BLACK)
    im.line(6, 1, 12, 1, BLACK)
    im.line(3, 14, 9, 14, BLACK)


def g_undlsym(im):
    for y in range(11):
        im.rect(3, y, 4, y, BLACK)
        im.rect(11, y, 12, y, BLACK)
    im.line(4, 11, 11, 11, BLACK)
    im.line(5, 12, 10, 12, BLACK)
    im.line(1, 14, 14, 14, BLUE)
    im.line(1, 15, 14, 15, BLUE)


def g_locked(im): padlock(im, True)
def g_unlckd(im): padlock(im, False)
def g_linebtm(im): cells(im, ["bottom"])
def g_linetop(im): cells(im, ["top"])
def g_linelft(im): cells(im, ["left"])
def g_linerht(im): cells(im, ["right"])
def g_linenne(im): cells(im, [])
def g_lineall(im): cells(im, ["top", "bottom", "left", "right", "h", "v"])
def g_lineout(im): cells(im, ["top", "bottom", "left", "right"])
def g_redbird(im): tick(im, RED, RED, thick=False)


def g_rbirdft(im):
    pts = [(1, 7), (6, 12), (14, 2)]
    im.lines(pts, DRED, 4)
    im.lines(pts, RED, 2)


def g_bkclsw(im): book_closed(im, (235, 235, 235), GREY)
def g_bkopnw(im): book_open(im, (235, 235, 235), GREY)
def g_bkclsy(im): book_closed(im, YELLOW, DYELLOW)
def g_bkopny(im): book_open(im, YELLOW, DYELLOW)
def g_savertf2(im): tile(im, BLUE, DBLUE, "RTF")
def g_savexls2(im): tile(im, GREEN, DGREEN, "XLS")
def g_savepdf2(im): tile(im, RED, DRED, "PDF")


QUESTION = {"?": [".###.", "#...#", "...#.", "..#..", ".....", "..#.."]}


def g_help(im):
    im.disc(7.5, 7.5, 7.3, BLUE)
    im.ring(7.5, 7.5, 7.6, DBLUE, 1)
    for x in (5, 6):
        im.text(x, 4, "?", QUESTION, WHITE)


def g_filter(im):
    im.poly([(0, 1), (15, 1), (9, 8), (9, 14), (6, 15), (6, 8)], LBLUE, DBLUE)
    im.line(1, 2, 14, 2, WHITE)


def dot(colour, dark):
    def draw(im):
        im.disc(7.5, 7.5, 4.8, colour)
        im.ring(7.5, 7.5, 5.2, dark, 1)
        im.set(6, 5, WHITE if colour != WHITE else LGREY)
    return draw


GLYPHS = [
    ("OK", g_ok), ("Cancel", g_cancel), ("Next", g_next), ("Undo", g_undo), ("Redo", g_redo),
    ("Apply", g_apply), ("Skip", g_skip), ("Up", g_up), ("Down", g_down), ("Left", g_left),
    ("Right", g_right), ("Minus", g_minus), ("Minus2", g_minus2), ("Plus", g_plus), ("Calend", g_calend),
    ("Imp", g_imp), ("Exp", g_exp), ("Edit", g_edit), ("Erase", g_erase), ("Land", g_land),
    ("Port", g_port), ("Open", g_open), ("Load", g_load), ("Save", g_save), ("Save2", g_save2),
    ("Save3", g_save3), ("ZoomOu", g_zoomou), ("ZoomIn", g_zoomin), ("Look", g_look), ("Find", g_find),
    ("Size", g_size), ("Paste", g_paste), ("Copy", g_copy), ("Prn", g_prn), ("NoPrn", g_noprn),
    ("PrnSet", g_prnset), ("NewDoc", g_newdoc), ("DelDoc", g_deldoc), ("GoInDoc", g_goindoc),
    ("LookDoc", g_lookdoc), ("LookAll", g_lookall), ("Refresh", g_refresh), ("Recalc", g_recalc),
    ("Picture", g_picture), ("Home", g_home), ("Calc", g_calc), ("InWin", g_inwin), ("Reduce", g_reduce),
    ("Grow", g_grow), ("RU", g_ru), ("UA", g_ua), ("ALeft", g_aleft), ("ACntrV", g_acntrv),
    ("ARight", g_aright), ("ATop", g_atop), ("ACntrH", g_acntrh), ("ABottom", g_abottom),
    ("SnglLne", g_snglline), ("MltyLne", g_mltyline), ("Font", g_font), ("SnowFl", g_snowfl),
    ("Doc1", g_doc1), ("DocMult", g_docmult), ("MnuClps", g_mnuclps), ("MnuExpd", g_mnuexpd),
    ("BufView", g_bufview), ("CbUnch", g_cbunch), ("CbChkd", g_cbchkd), ("CbGryd", g_cbgryd),
    ("RbUnch", g_rbunch), ("RbChkd", g_rbchkd), ("Trash", g_trash), ("LArrow", g_larrow),
    ("RArrow", g_rarrow), ("UArrow", g_uarrow), ("DArrow", g_darrow), ("ClpsAll", g_clpsall),
    ("LookFnd", g_lookfnd), ("FndNext", g_fndnext), ("FndPrev", g_fndprev), ("BigLeft", g_bigleft),
    ("BigRght", g_bigrght), ("Gear", g_gear), ("Prev", g_prev), ("FdClsW", g_fdclsw), ("FdOpnW", g_fdopnw),
    ("FdClsB", g_fdclsb), ("FdOpnB", g_fdopnb), ("SaveRTF", g_savertf), ("SaveXLS", g_savexls),
    ("BoldSym", g_boldsym), ("ItalSym", g_italsym), ("UndlSym", g_undlsym), ("Locked", g_locked),
    ("UnLckd", g_unlckd), ("LineBtm", g_linebtm), ("LineTop", g_linetop), ("LineLft", g_linelft),
    ("LineRht", g_linerht), ("LineNne", g_linenne), ("LineAll", g_lineall), ("LineOut", g_lineout),
    ("RedBird", g_redbird), ("RBirdFt", g_rbirdft), ("BkClsW", g_bkclsw), ("BkOpnW", g_bkopnw),
    ("BkClsY", g_bkclsy), ("BkOpnY", g_bkopny), ("SaveRTF2", g_savertf2), ("SaveXLS2", g_savexls2),
    ("SavePDF2", g_savepdf2), ("Help", g_help), ("Filter", g_filter), ("DotRed", dot(RED, DRED)),
    ("DotGrn", dot(GREEN, DGREEN)), ("DotBlu", dot(BLUE, DBLUE)), ("DotBlk", dot(DGREY, BLACK)),
    ("DotGrY", dot(LGREY, GREY)),
]


def glyphs():
    out = []
    for _, draw in GLYPHS:
        im = new()
        draw(im)
        out.append(im)
    return out
