/*
 * Checks an image list by drawing its images on a bitmap and reading the pixels back. The fixture
 * paints the target in fuchsia, a colour absent from the strip, so an untouched pixel can be told
 * from a drawn one. Each test fills the list itself, since it starts empty.
 */
#include <gtest/gtest.h>

#include "ui/ImageList.h"

namespace {

// Two 8 x 8 images side by side on a lime ground: a red square and a blue one, each at 2..5.
void MakeStrip(TBitmap& strip) {
    strip.SetSize(16, 8);
    TCanvas& c = strip.Canvas();
    c.Brush().SetColor(clLime);
    c.FillRect(RECT{0, 0, 16, 8});
    c.Brush().SetColor(clRed);
    c.FillRect(RECT{2, 2, 6, 6});
    c.Brush().SetColor(clBlue);
    // The second image starts at x 8, so its square covers 8 + 2 to 8 + 5.
    c.FillRect(RECT{10, 2, 14, 6});
}

class ImageListTest : public ::testing::Test {
protected:
    void SetUp() override {
        MakeStrip(strip);
        target.SetSize(20, 20);
        target.Canvas().Brush().SetColor(clFuchsia);
        target.Canvas().FillRect(RECT{0, 0, 20, 20});
    }
    TColor At(int x, int y) { return target.Canvas().Pixels(x, y); }

    TImageList images{8, 8};
    TBitmap strip;
    TBitmap target;
};

TEST_F(ImageListTest, AStripAddsOneImagePerWidth) {
    // The result is the index of the first image added; 16 / 8 makes two images, so the next strip
    // starts at 2.
    EXPECT_EQ(images.AddMasked(strip, clLime), 0);
    EXPECT_EQ(images.Count(), 2);
    EXPECT_EQ(images.AddMasked(strip, clDefault), 2);
    EXPECT_EQ(images.Count(), 4);
    images.Clear();
    EXPECT_EQ(images.Count(), 0);
    images.AddMasked(strip, clLime);
    // A new image size empties the list, because the stored images no longer fit it.
    images.SetSize(16, 16);
    EXPECT_EQ(images.Count(), 0);
    EXPECT_EQ(images.Width(), 16);
}

TEST_F(ImageListTest, EnabledImageIsDrawnTransparently) {
    images.AddMasked(strip, clLime);
    images.Draw(target.Canvas(), 4, 4, 1);
    // Offset 3 lies within the square at 2..5, offset 0 on the masked ground.
    EXPECT_EQ(At(4 + 3, 4 + 3), clBlue);
    EXPECT_EQ(At(4, 4), clFuchsia) << "the mask colour leaves the background";
    images.Draw(target.Canvas(), 4, 4, 7);
    EXPECT_EQ(At(4, 4), clFuchsia) << "an index outside the list draws nothing";
}

TEST_F(ImageListTest, DisabledImageIsGreyAndTransparent) {
    images.AddMasked(strip, clLime);
    images.Draw(target.Canvas(), 4, 4, 0, false);
    TColor drawn = At(4 + 3, 4 + 3);
    // Equal red, green and blue make a grey; its exact shade is left open.
    EXPECT_EQ(GetRValue(drawn), GetGValue(drawn));
    EXPECT_EQ(GetGValue(drawn), GetBValue(drawn));
    EXPECT_NE(drawn, clRed);
    EXPECT_EQ(At(4, 4), clFuchsia);
    EXPECT_EQ(At(4 + 7, 4 + 7), clFuchsia);
}

TEST_F(ImageListTest, AddTakesAnExplicitMask) {
    TBitmap mask;
    mask.SetSize(8, 8);
    mask.Canvas().Brush().SetColor(clBlack);
    // Black in the mask means drawn and white means transparent, so only columns 0 to 3 of the
    // all-red picture appear.
    mask.Canvas().FillRect(RECT{0, 0, 4, 8});
    TBitmap picture;
    picture.SetSize(8, 8);
    picture.Canvas().Brush().SetColor(clRed);
    picture.Canvas().FillRect(RECT{0, 0, 8, 8});
    EXPECT_EQ(images.Add(picture, &mask), 0);
    images.Draw(target.Canvas(), 0, 0, 0);
    EXPECT_EQ(At(1, 1), clRed);
    EXPECT_EQ(At(6, 1), clFuchsia);
}

} // namespace
