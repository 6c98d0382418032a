/*
 * Checks drawing through real GDI by its results: colour constants turned into RGB, shapes and
 * text painted on a bitmap, fonts turned into GDI handles, and a canvas attached to a DC. The
 * fixture's tests draw through the bitmap's canvas and read pixels or measurements back from the
 * same canvas, so a pen, brush or font change counts only once it shows there. The font tests need
 * no canvas, and the last two build one directly, over a memory DC and over none.
 */
#include <gtest/gtest.h>

#include "rtl/Exception.h"
#include "ui/Bitmap.h"
#include "ui/Graphics.h"

namespace {

// A white 100 x 40 bitmap to draw on and read back.
class CanvasTest : public ::testing::Test {
protected:
    void SetUp() override { bitmap.SetSize(100, 40); }
    TCanvas& Canvas() { return bitmap.Canvas(); }
    TColor At(int x, int y) { return Canvas().Pixels(x, y); }
    // Counts exact matches only, so a pixel blended by font smoothing is not counted. Text tests
    // therefore ask for a minimum, not a fixed number.
    int CountOf(TColor color) {
        int count = 0;
        for (int y = 0; y < bitmap.Height(); ++y)
            for (int x = 0; x < bitmap.Width(); ++x) count += At(x, y) == color;
        return count;
    }

    TBitmap bitmap;
};

TEST(Color, SystemColoursResolveWhenPainting) {
    EXPECT_EQ(ColorToRGB(clBtnFace), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(ColorToRGB(clWindowText), GetSysColor(COLOR_WINDOWTEXT));
    EXPECT_EQ(ColorToRGB(clHighlight), GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_EQ(ColorToRGB(clInfoBk), GetSysColor(COLOR_INFOBK));
    EXPECT_EQ(ColorToRGB(clRed), RGB(255, 0, 0));
    EXPECT_EQ(ColorToRGB(clNavy), RGB(0, 0, 128));
}

TEST_F(CanvasTest, FillRectFillsExactlyTheRectangle) {
    EXPECT_EQ(At(50, 20), clWhite);
    Canvas().Brush().SetColor(clRed);
    Canvas().FillRect(RECT{10, 5, 30, 15});
    // The right and bottom edges are exclusive: 30 - 10 columns by 15 - 5 rows, with (29, 14) the
    // last pixel painted.
    EXPECT_EQ(CountOf(clRed), 20 * 10);
    EXPECT_EQ(At(10, 5), clRed);
    EXPECT_EQ(At(29, 14), clRed);
    EXPECT_EQ(At(30, 14), clWhite);
}

TEST_F(CanvasTest, SystemBrushColourPaintsTheSystemRgb) {
    Canvas().Brush().SetColor(clBtnShadow);
    Canvas().FillRect(RECT{0, 0, 100, 40});
    // A pixel read back holds a plain RGB value, so it is compared with the resolved colour and
    // not with the constant.
    EXPECT_EQ(At(5, 5), static_cast<TColor>(GetSysColor(COLOR_BTNSHADOW)));
}

TEST_F(CanvasTest, TextAppearsInTheFontColour) {
    Canvas().Font().SetColor(clBlue);
    Canvas().Brush().SetStyle(bsClear);
    Canvas().TextOut(2, 2, "Далі WW");
    EXPECT_GT(CountOf(clBlue), 10);
    EXPECT_EQ(CountOf(clRed), 0);
}

TEST_F(CanvasTest, ChangingTheFontWhileSelectedTakesEffect) {
    Canvas().Font().SetHeight(-10);
    // Measuring here puts the first font to use before the height changes; a canvas that kept it
    // selected would return the same width twice.
    int small = Canvas().TextWidth("Перевірка");
    Canvas().Font().SetHeight(-30);
    int large = Canvas().TextWidth("Перевірка");
    // Three times the height gives roughly three times the width; the factor 2 leaves room for
    // rounding of glyph widths.
    EXPECT_GT(large, small * 2);
}

TEST_F(CanvasTest, CyrillicTextHasWidthWithTheCyrillicCharset) {
    EXPECT_EQ(Canvas().Font().Charset(), RUSSIAN_CHARSET);
    // Asks the DC for the font selected in it, where the line above reads only the font object's
    // property.
    EXPECT_EQ(GetTextCharset(Canvas().Handle()), RUSSIAN_CHARSET);
    EXPECT_GT(Canvas().TextWidth("Ґанок їжака"), 0);
    EXPECT_GT(Canvas().TextHeight("Щ"), 0);
}

TEST_F(CanvasTest, FormattedTextWrapsAndMeasures) {
    RECT oneLine{0, 0, 1000, 0};
    // DT_CALCRECT draws nothing: it sets the rectangle's right edge to the text's width and
    // returns the height.
    int lineHeight = Canvas().TextRect(oneLine, "Шлях до папки", DT_CALCRECT | DT_SINGLELINE);
    EXPECT_GT(lineHeight, 0);
    // Half the measured width cannot hold the three words on one line, so at least two lines
    // result.
    RECT wrapped{0, 0, oneLine.right / 2, 0};
    Canvas().TextRect(wrapped, "Шлях до папки", DT_CALCRECT | DT_WORDBREAK);
    EXPECT_GE(wrapped.bottom, 2 * lineHeight);
    Canvas().Font().SetColor(clRed);
    RECT box{0, 0, 100, 40};
    Canvas().TextRect(box, "ЖЖЖ", DT_RIGHT | DT_SINGLELINE);
    int leftHalf = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 50; ++x) leftHalf += At(x, y) == clRed;
    EXPECT_EQ(leftHalf, 0) << "right-aligned";
    // Without this count, the empty left half would also pass if nothing had been drawn.
    EXPECT_GT(CountOf(clRed), 10);
}

TEST_F(CanvasTest, PixelsWriteAndRead) {
    Canvas().SetPixels(3, 4, clGreen);
    EXPECT_EQ(At(3, 4), clGreen);
    EXPECT_EQ(At(4, 4), clWhite);
    EXPECT_EQ(At(500, 4), clNone) << "outside the bitmap";
}

TEST_F(CanvasTest, LinesAndShapesUseThePen) {
    Canvas().Pen().SetColor(clRed);
    Canvas().MoveTo(0, 10);
    Canvas().LineTo(50, 10);
    EXPECT_EQ(At(25, 10), clRed);
    // GDI leaves out a line's end point, so pixels 0 to 49 are drawn while the pen position still
    // moves to 50.
    EXPECT_EQ(Canvas().PenPos().x, 50);
    Canvas().Brush().SetStyle(bsClear);
    Canvas().Pen().SetColor(clBlue);
    Canvas().Rectangle(60, 5, 90, 35);
    EXPECT_EQ(At(60, 20), clBlue);
    EXPECT_EQ(At(75, 20), clWhite) << "a clear brush leaves the inside";
    // Setting a colour also has to turn the clear brush solid again, or the polygon's inside would
    // stay white.
    Canvas().Brush().SetColor(clLime);
    Canvas().Polygon({{0, 20}, {20, 20}, {20, 39}, {0, 39}});
    EXPECT_EQ(At(10, 30), clLime);
}

TEST(Font, SizeAndHeightFollowPixelsPerInch) {
    struct Case {
        int ppi;
        int size;
        int height;
    };
    // The height is -size * ppi / 72, rounded: 8 pt at 96 ppi is 10.67, so -11, and 10 pt at 120
    // ppi is 16.67, so -17. Going back, 11 * 72 / 96 is 8.25, which rounds to 8 again.
    for (Case c : {Case{96, 8, -11}, Case{96, 10, -13}, Case{120, 8, -13}, Case{120, 10, -17}}) {
        TFont font;
        font.SetPixelsPerInch(c.ppi);
        font.SetSize(c.size);
        EXPECT_EQ(font.Height(), c.height) << c.ppi << " ppi, " << c.size << " pt";
        EXPECT_EQ(font.Size(), c.size) << c.ppi << " ppi, " << c.size << " pt";
    }
}

TEST(Font, ChangesNotifyAndAssignCopies) {
    TFont font;
    int changes = 0;
    font.OnChange = [&] { ++changes; };
    font.SetStyle({fsBold, fsUnderline});
    font.SetStyle({fsBold, fsUnderline});
    font.SetName("Tahoma");
    font.SetColor(clRed);
    EXPECT_EQ(changes, 3) << "setting the same value is no change";
    HFONT first = font.Handle();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(font.Handle(), first) << "made once";
    TFont copy;
    copy.Assign(font);
    EXPECT_EQ(copy.Name(), "Tahoma");
    EXPECT_TRUE(copy.Style().Contains(fsUnderline));
    EXPECT_FALSE(copy.Style().Contains(fsItalic));
    EXPECT_EQ(copy.Color(), clRed);
    // Reads the attributes from the GDI font itself, which shows that the copied style reaches the
    // handle and not just the properties.
    LOGFONTW lf{};
    ASSERT_NE(GetObjectW(copy.Handle(), sizeof(lf), &lf), 0);
    EXPECT_EQ(lf.lfWeight, FW_BOLD);
    EXPECT_TRUE(lf.lfUnderline);
    EXPECT_EQ(lf.lfCharSet, RUSSIAN_CHARSET);
}

TEST(Canvas, ABorrowedDcGetsItsObjectsBackAndTheCanvasFreesItsOwn) {
    HDC dc = CreateCompatibleDC(nullptr);
    ASSERT_NE(dc, nullptr);
    HGDIOBJ originalFont = GetCurrentObject(dc, OBJ_FONT);
    HGDIOBJ originalBrush = GetCurrentObject(dc, OBJ_BRUSH);
    HGDIOBJ font = nullptr;
    {
        // The inner scope ends the canvas's life before the DC does, so what its destructor puts
        // back can be checked afterwards.
        TCanvas canvas(dc);
        canvas.Font().SetHeight(-20);
        // Measuring makes the canvas select its font into the DC.
        canvas.TextWidth("Так");
        font = canvas.Font().Handle();
        EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), font);
        canvas.Font().SetStyle({fsItalic});
        // GetObjectType returns 0 for a handle that no longer names an object.
        EXPECT_EQ(GetObjectType(font), 0u) << "the replaced font is deleted";
        canvas.Brush().SetColor(clRed);
        canvas.FillRect(RECT{0, 0, 1, 1});
        // The style change made a new font, so its handle is fetched again for the check after the
        // scope.
        font = canvas.Font().Handle();
    }
    EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), originalFont);
    EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), originalBrush);
    EXPECT_EQ(GetObjectType(font), 0u);
    EXPECT_NE(GetObjectType(dc), 0u) << "a borrowed DC stays";
    DeleteDC(dc);
}

TEST(Canvas, DrawingWithoutADcRaises) {
    TCanvas canvas;
    EXPECT_THROW(canvas.FillRect(RECT{0, 0, 1, 1}), Exception);
}

} // namespace
