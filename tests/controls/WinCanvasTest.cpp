/*
 * Checks TWinCanvas, which offers a form library canvas through the ICanvas interface. The fixture
 * wraps the canvas of a white 120 by 60 bitmap; the tests act through the interface and read the
 * result on the bitmap's own canvas, so a setting or a pixel has to arrive there unchanged.
 */
#include <gtest/gtest.h>

#include "controls/WinCanvas.h"
#include "ui/Bitmap.h"

namespace {

struct WinCanvasFixture : ::testing::Test {
    WinCanvasFixture() {
        bitmap.SetSize(120, 60);
        bitmap.Canvas().Brush().SetColor(clWhite);
        bitmap.Canvas().FillRect({0, 0, 120, 60});
    }
    // The order of these members matters: the wrapper is built from the bitmap's canvas, and the
    // reference from the wrapper.
    TBitmap bitmap;
    TWinCanvas winCanvas{bitmap.Canvas()};
    ICanvas& canvas = winCanvas;
};

} // namespace

TEST_F(WinCanvasFixture, FontTakenOffAndSetBackIsTheSameFont) {
    bitmap.Canvas().Font().SetName("Arial");
    bitmap.Canvas().Font().SetHeight(-14);
    const TCanvasFont before = canvas.Font();
    TCanvasFont big = before;
    big.SetSize(20);
    big.Style = {fsBold, fsItalic};
    big.Color = clRed;
    canvas.SetFont(big);
    // At 96 pixels per inch 20 points are 20 * 96 / 72 = 26.7 pixels, rounded to 27. The minus
    // sign marks a character height, not a cell height.
    EXPECT_EQ(bitmap.Canvas().Font().Height(), -27);
    EXPECT_TRUE(bitmap.Canvas().Font().Style().Contains(fsItalic));
    canvas.SetFont(before);
    EXPECT_EQ(canvas.Font(), before);
    EXPECT_EQ(bitmap.Canvas().Font().Height(), -14);
}

TEST_F(WinCanvasFixture, MeasuresAndDrawsAsTheFormLibraryCanvas) {
    const SIZE direct = bitmap.Canvas().TextExtent("ЙQЩ");
    const TSize s = canvas.TextExtent("ЙQЩ");
    EXPECT_EQ(s.cx, direct.cx);
    EXPECT_EQ(s.cy, direct.cy);
    EXPECT_GT(s.cx, 0);

    canvas.SetBrush(clBlue);
    canvas.FillRect({10, 10, 20, 20});
    EXPECT_EQ(bitmap.Canvas().Pixels(15, 15), clBlue);
    canvas.SetPen(clRed, 1);
    canvas.Line(30, 5, 40, 5);
    EXPECT_EQ(bitmap.Canvas().Pixels(35, 5), clRed);
    EXPECT_EQ(bitmap.Canvas().Pixels(40, 5), clWhite); // the end point is not drawn

    // With dtCalcRect the empty rectangle grows to the size of the text. The height equals that of
    // the other string because a single line is as high as the font.
    TRect r{0, 0, 0, 0};
    const int h = canvas.PutTextInRect(r, "Текст", dtCalcRect | dtSingleLine);
    EXPECT_EQ(h, s.cy);
    EXPECT_EQ(r.Width(), canvas.TextWidth("Текст"));
}
