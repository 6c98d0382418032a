/*
 * Checks the font size conversion, the rounding division and a canvas that records calls and
 * measures text by fixed widths instead of painting.
 */
#include <gtest/gtest.h>

#include "controls/core/Canvas.h"
#include "support/RecordingCanvas.h"

TEST(CanvasFont, SizeGoesThroughThePixelHeight) {
    TCanvasFont f;
    // At 96 pixels per inch 8 points are 8 * 96 / 72 = 10.67, rounded to 11 and stored negative.
    f.SetSize(8);
    EXPECT_EQ(f.Height, -11);
    EXPECT_EQ(f.Size(), 8);
    f.Height = -14; // 10.5 points: the height stays what it was set to
    EXPECT_EQ(f.Size(), 11);
    EXPECT_EQ(f.Height, -14);
    f.PixelsPerInch = 120;
    f.SetSize(10);
    EXPECT_EQ(f.Height, -17);
}

TEST(MulDivRound, RoundsHalfAwayFromZeroAndRefusesZero) {
    struct Case {
        // 10 * 3 / 4 = 7.5 goes to 8 and -7.5 to -8; a zero divisor yields -1.
        int a, b, c, want;
    } cases[] = {{10, 3, 4, 8}, {-10, 3, 4, -8}, {5, 1, 2, 3}, {-5, 1, 2, -3}, {7, 1, 0, -1}, {1, 1, -2, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(MulDivRound(c.a, c.b, c.c), c.want) << c.a << "*" << c.b << "/" << c.c;
}

TEST(RecordingCanvas, MeasuresFixedWidthAndRecordsDrawing) {
    RecordingCanvas canvas;
    canvas.Widths['W'] = 25;
    ICanvas& c = canvas;
    EXPECT_EQ(c.TextWidth("abc"), 30);
    EXPECT_EQ(c.TextWidth("aW"), 35);
    EXPECT_EQ(c.TextHeight("x"), 16);
    TCanvasFont f = c.Font();
    f.Style = {fsBold};
    c.SetFont(f);
    EXPECT_EQ(c.TextHeight("x"), 18);
    c.SetPen(clRed, 2);
    c.Line(0, 0, 10, 0);
    c.PutText(3, 4, "hi");
    TRect r{0, 0, 100, 20};
    c.PutTextInRect(r, "abc", dtCenter | dtSingleLine);
    RecordingImages small("small", 16, 16, 118);
    c.DrawImage(small, 1, 2, 72);
    ASSERT_EQ(canvas.Texts.size(), 2u);
    // "abc" is 30 wide at 10 a character, so centring in 100 starts at (100 - 30) / 2 = 35.
    EXPECT_EQ(canvas.Texts[1].X, 35);
    EXPECT_EQ(canvas.Log.back(), "Image small 1,2 72 1");
    EXPECT_EQ(canvas.Log[2], "Line 0,0 10,0");
}
