#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "Png.h"
#include "Screenshot.h"
#include "controls/WinCanvas.h"
#include "controls/core/TextLayout.h"
#include "ui/Bitmap.h"

namespace {

// A white picture with a real font: lines are wrapped and drawn on it, then found again by their ink.
struct DrawnText : ::testing::Test {
    DrawnText() {
        bitmap.SetSize(W, H);
        bitmap.Canvas().Brush().SetColor(clWhite);
        bitmap.Canvas().FillRect({0, 0, W, H});
        bitmap.Canvas().Font().SetName("Arial");
        bitmap.Canvas().Font().SetHeight(-14);
        bitmap.Canvas().Font().SetColor(clBlack);
        bitmap.Canvas().Brush().SetStyle(bsClear);
    }

    bool Ink(int x, int y) { return bitmap.Canvas().Pixels(x, y) != clWhite; }
    bool RowHasInk(int y) {
        for (int x = 0; x < W; ++x)
            if (Ink(x, y)) return true;
        return false;
    }
    // The first and last inked columns between rows top and bottom; {-1, -1} without ink.
    std::pair<int, int> InkColumns(int top, int bottom) {
        int first = -1, last = -1;
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < W; ++x)
                if (Ink(x, y)) {
                    if (first < 0 || x < first) first = x;
                    last = std::max(last, x);
                }
        return {first, last};
    }

    static constexpr int W = 320, H = 200;
    TBitmap bitmap;
    TWinCanvas winCanvas{bitmap.Canvas()};
    ICanvas& canvas = winCanvas;
    WrapLineTable lines{};
    int maxHeight = 0, total = 0;
};

} // namespace

TEST_F(DrawnText, WrappedLinesLieInTheirBands) {
    const std::string text = "Кошторисна вартість будівництва#визначається за#\x01\xC6\x01ресурсними нормами";
    const int count = WrapTextByWords(text, 300, canvas, maxHeight, total, false, lines);
    ASSERT_EQ(count, 3);
    const int h = canvas.TextHeight("ЙQЩ");
    const int bold = total - 2 * h;
    EXPECT_GE(bold, h);
    DrawWrappedText(text, {0, 0, W, H}, canvas, lines, total, count, 0, 1);
    const int tops[] = {0, h, 2 * h, 2 * h + bold};
    for (int n = 0; n < 3; ++n) {
        SCOPED_TRACE(n);
        const auto [first, last] = InkColumns(tops[n], tops[n + 1]);
        ASSERT_GE(first, 0);
        const std::string s = text.substr(lines.LineStart[n] - 1, lines.LineLen[n]);
        const TCanvasFont base = canvas.Font();
        TCanvasFont f = base;
        if (n == 2) f.Style = {fsBold};
        canvas.SetFont(f);
        const int width = canvas.TextWidth(s);
        canvas.SetFont(base);
        // Centred: the ink starts where the text's cell does and ends near its end, give or take the
        // glyphs' bearings.
        EXPECT_NEAR(first, (W - width) / 2, 3);
        EXPECT_LE(last, (W + width) / 2 + 6);
    }
    for (int y = tops[3]; y < H; ++y) ASSERT_FALSE(RowHasInk(y)) << y;
    // The canvas font is the one it had.
    EXPECT_EQ(bitmap.Canvas().Font().Height(), -14);
    EXPECT_TRUE(bitmap.Canvas().Font().Style().Empty());
    driver::SavePng(
        driver::Image{W, H,
                      [&] {
                          std::vector<uint8_t> rgb;
                          for (int y = 0; y < H; ++y)
                              for (int x = 0; x < W; ++x) {
                                  const TColor c = bitmap.Canvas().Pixels(x, y);
                                  rgb.insert(rgb.end(), {uint8_t(c), uint8_t(c >> 8), uint8_t(c >> 16)});
                              }
                          return rgb;
                      }()},
        driver::OutFolder() + "\\wrapped-text.png");
}

TEST_F(DrawnText, LinesStopAtTheBottomAndCentringMayStartAboveTheTop) {
    const std::string text = "один#два#три#чотири";
    const int count = WrapTextByWords(text, 300, canvas, maxHeight, total, false, lines);
    ASSERT_EQ(count, 4);
    const int h = maxHeight;
    ASSERT_EQ(total, 4 * h);
    // Room for two lines and a half.
    const TRect r{10, 80, W, 80 + 2 * h + h / 2};
    DrawWrappedText(text, r, canvas, lines, total, count, 0, 0);
    EXPECT_GE(InkColumns(r.Top, r.Top + 2 * h).first, 0);
    for (int y = r.Top + 2 * h; y < H; ++y) ASSERT_FALSE(RowHasInk(y)) << y;

    bitmap.Canvas().Brush().SetStyle(bsSolid);
    bitmap.Canvas().FillRect({0, 0, W, H});
    bitmap.Canvas().Brush().SetStyle(bsClear);
    // Bottom-aligned, the text is 1.5 lines too high: it starts that much above the rectangle, and
    // its last line ends exactly on the bottom, so it is drawn.
    DrawWrappedText(text, r, canvas, lines, total, count, 2, 0);
    const int top = r.Bottom - total;
    EXPECT_GE(InkColumns(top, top + h).first, 0);
    EXPECT_GE(InkColumns(r.Bottom - h, r.Bottom).first, 0);
    for (int y = 0; y < top; ++y) ASSERT_FALSE(RowHasInk(y)) << y;
    for (int y = r.Bottom; y < H; ++y) ASSERT_FALSE(RowHasInk(y)) << y;
}
