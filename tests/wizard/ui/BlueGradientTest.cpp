/*
 * Checks the gradient twice: first as the list of bands computed for a height, then as pixels
 * after PaintBlueGradient has handled an erase message for a form drawn into a memory bitmap.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <vector>

#include "ui/Form.h"
#include "wizard/BlueGradient.h"

TEST(BlueGradient, BandsRunFromBlackThroughBlueToBlueGrey) {
    struct Case {
        // Band is the height of each band in rows, firstFullBlue the first Top at which blue is
        // 255, lastGrey the grey of the bottom band.
        int height, band, firstFullBlue, lastGrey;
    };
    // height 300: scale 255/300/3, blue reaches 255 at row 56; height 600 and more: bands of
    // height / 255 rows.
    const Case cases[] = {{300, 2, 56, 244}, {600, 2, 384, 216}, {1020, 4, 768, 252}, {2000, 7, 1344, 255}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        const std::vector<TGradientBand> bands = BlueGradientBands(c.height);
        ASSERT_FALSE(bands.empty());
        EXPECT_EQ(0, bands.front().Top);
        EXPECT_EQ(0, bands.front().Grey);
        EXPECT_EQ(0, bands.front().Blue);
        EXPECT_EQ(c.lastGrey, bands.back().Grey);
        EXPECT_LT(bands.back().Top, c.height);
        // The last band may overhang the bottom but must reach it: for height 2000 and bands of 7,
        // its Top lies between 1993 and 1999.
        EXPECT_GE(bands.back().Top + c.band, c.height);
        int previousBlue = 0, previousGrey = 0;
        for (const TGradientBand& b : bands) {
            EXPECT_EQ(c.band, b.Height);
            EXPECT_GE(b.Blue, previousBlue);
            EXPECT_GE(b.Grey, previousGrey);
            EXPECT_LE(b.Grey, 255);
            // Grey starts in the very band where blue becomes full, so the two ramps neither
            // overlap nor leave a gap.
            EXPECT_EQ(b.Top >= c.firstFullBlue, b.Blue == 255) << b.Top;
            EXPECT_EQ(b.Top >= c.firstFullBlue, b.Grey > 0) << b.Top;
            previousBlue = b.Blue;
            previousGrey = b.Grey;
        }
    }
    EXPECT_TRUE(BlueGradientBands(0).empty());
}

TEST(BlueGradient, ErasesTheBackgroundThroughTheMessagesDeviceContext) {
    TForm form(nullptr);
    form.SetBorderStyle(bsNone);
    form.SetClientSize(200, 300);
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    // Made from the screen's context: a bitmap compatible with a fresh memory context would be
    // monochrome.
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 200, 300);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(dc, bitmap);
    TMessage m{WM_ERASEBKGND, reinterpret_cast<uintptr_t>(dc), 0, 0};
    PaintBlueGradient(form, m);
    EXPECT_EQ(1, m.Result);
    EXPECT_EQ(RGB(0, 0, 0), GetPixel(dc, 0, 0));
    EXPECT_EQ(RGB(0, 0, 235), GetPixel(dc, 199, 50));
    EXPECT_EQ(RGB(244, 244, 255), GetPixel(dc, 100, 299));
    // A bitmap must be out of the context before it can be deleted.
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
}
