"""The 22 pictures of 20 x 20 pixels: numbered markers in three shapes and seven colours."""

from pixelart import FONT3, Img, text_width

COLOURS = [
    ((40, 90, 210), (10, 40, 130)),
    ((40, 170, 40), (0, 100, 0)),
    ((220, 30, 30), (140, 0, 0)),
    ((240, 140, 20), (150, 80, 0)),
    ((130, 60, 170), (70, 20, 100)),
    ((0, 150, 160), (0, 80, 90)),
    ((110, 110, 110), (40, 40, 40)),
]


def picture(n):
    im = Img(20, 20)
    fill, dark = COLOURS[n % len(COLOURS)]
    shape = n % 3
    if shape == 0:
        im.disc(9.5, 9.5, 9, fill)
        im.ring(9.5, 9.5, 9.5, dark, 1.2)
    elif shape == 1:
        im.rect(1, 1, 18, 18, fill)
        im.frame(1, 1, 18, 18, dark)
    else:
        im.poly([(5, 0), (14, 0), (19, 5), (19, 14), (14, 19), (5, 19), (0, 14), (0, 5)], fill, dark)
    label = str(n + 1)
    im.text(10 - text_width(label, FONT3, 2) // 2, 5, label, FONT3, (255, 255, 255), 2)
    return im


def pictures():
    return [picture(n) for n in range(22)]
