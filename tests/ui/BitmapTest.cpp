/*
 * Checks TBitmap by drawing through its canvas and reading single pixels back, mostly at the edges
 * of the painted area, where an error of one shows. Fill prepares the pictures, and each test
 * builds its own, so no state passes between them. GDI handles and raw rows are inspected only
 * where ownership or memory layout is the point.
 */
#include <gtest/gtest.h>

#include "rtl/Exception.h"
#include "ui/Bitmap.h"

namespace {

// A bitmap of the given size filled with one colour.
void Fill(TBitmap& bitmap, int width, int height, TColor color) {
    // The size comes first, since the fill reaches only pixels that exist. RECT excludes its right
    // and bottom edges, so this one covers the picture exactly.
    bitmap.SetSize(width, height);
    bitmap.Canvas().Brush().SetColor(color);
    bitmap.Canvas().FillRect(RECT{0, 0, width, height});
}

TEST(Bitmap, ResizingKeepsTheOverlapAndWhitensTheRest) {
    TBitmap bitmap;
    EXPECT_TRUE(bitmap.Empty());
    Fill(bitmap, 10, 10, clRed);
    // From 10x10 to 20x5 the overlap is 10x5: (9, 4) is its last pixel and (10, 0) the first new
    // one.
    bitmap.SetSize(20, 5);
    EXPECT_EQ(bitmap.Width(), 20);
    EXPECT_EQ(bitmap.Height(), 5);
    EXPECT_EQ(bitmap.Canvas().Pixels(9, 4), clRed);
    EXPECT_EQ(bitmap.Canvas().Pixels(10, 0), clWhite);
    bitmap.SetWidth(0);
    EXPECT_TRUE(bitmap.Empty());
    EXPECT_EQ(bitmap.Width(), 0);
}

TEST(Bitmap, ReleasesItsBitmapAndDc) {
    HGDIOBJ handle = nullptr;
    HDC dc = nullptr;
    HGDIOBJ replaced = nullptr;
    {
        TBitmap bitmap;
        Fill(bitmap, 4, 4, clRed);
        replaced = bitmap.Handle();
        // Resizing replaces the GDI bitmap, so a handle fetched earlier is dead afterwards and
        // must be fetched again.
        bitmap.SetSize(8, 8);
        EXPECT_EQ(GetObjectType(replaced), 0u) << "the smaller picture is gone";
        handle = bitmap.Handle();
        dc = bitmap.DC();
        EXPECT_EQ(GetObjectType(handle), static_cast<DWORD>(OBJ_BITMAP));
    }
    EXPECT_EQ(GetObjectType(handle), 0u);
    EXPECT_EQ(GetObjectType(dc), 0u);
}

TEST(Bitmap, ScanLineRowsRunFromTheTop) {
    for (TPixelFormat format : {pf24bit, pf32bit}) {
        TBitmap bitmap;
        bitmap.SetPixelFormat(format);
        Fill(bitmap, 5, 3, clWhite);
        bitmap.Canvas().SetPixels(2, 0, RGB(10, 20, 30));
        const uint8_t* row = bitmap.ScanLine(0);
        int step = format == pf32bit ? 4 : 3;
        // Bytes lie in the order blue, green, red. Pixel 2 starts at byte 6 with 24 bits and at
        // byte 8 with 32.
        EXPECT_EQ(row[2 * step], 30);
        EXPECT_EQ(row[2 * step + 1], 20);
        EXPECT_EQ(row[2 * step + 2], 10);
        // Three rows are numbered 0 to 2, so 3 is the first one out of range.
        EXPECT_THROW(bitmap.ScanLine(3), Exception);
    }
}

TEST(Bitmap, DrawCopiesAndStretchDrawScales) {
    TBitmap picture;
    Fill(picture, 4, 4, clBlue);
    TBitmap target;
    Fill(target, 20, 20, clWhite);
    // Four pixels from 2 cover 2 to 5, so (6, 6) stays white.
    target.Canvas().Draw(2, 2, picture);
    EXPECT_EQ(target.Canvas().Pixels(2, 2), clBlue);
    EXPECT_EQ(target.Canvas().Pixels(5, 5), clBlue);
    EXPECT_EQ(target.Canvas().Pixels(6, 6), clWhite);
    target.Canvas().StretchDraw(RECT{10, 10, 20, 20}, picture);
    EXPECT_EQ(target.Canvas().Pixels(19, 19), clBlue);
}

TEST(Bitmap, TransparentDrawLeavesTheBackground) {
    TBitmap picture;
    Fill(picture, 4, 4, clLime);
    picture.Canvas().SetPixels(1, 1, clRed);
    EXPECT_EQ(picture.TransparentColor(), clLime) << "the bottom-left pixel";
    picture.SetTransparent(true);
    TBitmap target;
    Fill(target, 10, 10, clNavy);
    target.Canvas().Draw(0, 0, picture);
    EXPECT_EQ(target.Canvas().Pixels(1, 1), clRed);
    EXPECT_EQ(target.Canvas().Pixels(0, 0), clNavy);
    EXPECT_EQ(target.Canvas().Pixels(3, 3), clNavy);

    // Choosing a colour ends the use of the corner pixel, so the results swap: red is now left out
    // and lime is drawn.
    picture.SetTransparentColor(clRed);
    EXPECT_EQ(picture.TransparentMode(), tmFixed);
    // Without repainting, the red pixel of the first draw would still be at (1, 1).
    Fill(target, 10, 10, clNavy);
    target.Canvas().Draw(0, 0, picture);
    EXPECT_EQ(target.Canvas().Pixels(1, 1), clNavy);
    EXPECT_EQ(target.Canvas().Pixels(0, 0), clLime);
}

TEST(Bitmap, AssignMakesAnIndependentCopy) {
    TBitmap source;
    Fill(source, 6, 3, clYellow);
    source.SetTransparent(true);
    TBitmap copy;
    copy.Assign(source);
    // Changed after the copy, to show that the copy keeps its own pixels.
    source.Canvas().SetPixels(0, 0, clRed);
    EXPECT_EQ(copy.Width(), 6);
    EXPECT_EQ(copy.Height(), 3);
    EXPECT_TRUE(copy.Transparent());
    EXPECT_EQ(copy.Canvas().Pixels(0, 0), clYellow);
    TBitmap empty;
    copy.Assign(empty);
    EXPECT_TRUE(copy.Empty());
}

TEST(Bitmap, LoadsFromResources) {
    // The common controls carry their toolbar images as bitmap resources: a strip 16 pixels high.
    HMODULE comctl = GetModuleHandleW(L"comctl32.dll");
    // GetModuleHandleW does not load anything, so the library must already be in the process.
    ASSERT_NE(comctl, nullptr);
    TBitmap bitmap;
    bitmap.LoadFromResourceID(comctl, 120);
    EXPECT_EQ(bitmap.Height(), 16);
    EXPECT_GE(bitmap.Width(), 16 * 15);
    EXPECT_THROW(bitmap.LoadFromResourceName(comctl, "НЕМАЄ"), Exception);
    EXPECT_EQ(bitmap.Height(), 16) << "a failed load keeps the picture";
}

} // namespace
