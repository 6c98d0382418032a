/*
 * Draws the shared images into bitmaps and reads the pixels back, next to checks of their counts,
 * sizes and numbers. Each fixture test begins with a freshly created DM_Misc and frees it at the
 * end. Transparency is found by painting a target in a colour foreign to the images, drawing over
 * it and looking for what is left of that colour. The last two groups need no module: they pin
 * enum values and load bitmaps straight from the executable's resources.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <set>
#include <vector>

#include "controls/DataModule.h"
#include "controls/core/ImageNumbers.h"
#include "ui/Bitmap.h"

namespace {

// A colour none of the images uses, so that what stays of it after drawing is transparent.
constexpr TColor Ground = 0x305070;

class DataModuleTest : public ::testing::Test {
protected:
    void SetUp() override { CreateDM_Misc(); }
    // Also runs after a test that has already freed the module, so freeing has to work with none
    // there.
    void TearDown() override { FreeDM_Misc(); }

    // The pixels of image `index` drawn over the ground colour.
    static std::vector<TColor> Drawn(const TImageList& list, int index) {
        // The target is the size of one image and is filled with Ground first; a pixel still equal
        // to Ground after Draw was left alone by the image.
        TBitmap target;
        target.SetSize(list.Width(), list.Height());
        target.Canvas().Brush().SetColor(Ground);
        target.Canvas().FillRect(RECT{0, 0, list.Width(), list.Height()});
        list.Draw(target.Canvas(), 0, 0, index);
        // Pixels go in row by row, so element 0 is the top left corner and (x, y) is element y *
        // width + x.
        std::vector<TColor> pixels;
        for (int y = 0; y < list.Height(); ++y)
            for (int x = 0; x < list.Width(); ++x) pixels.push_back(target.Canvas().Pixels(x, y));
        return pixels;
    }

    // Every image has transparent and opaque pixels, and no two images are alike.
    static void ExpectDistinctTransparentImages(const TImageList& list) {
        std::set<std::vector<TColor>> seen;
        for (int i = 0; i < list.Count(); ++i) {
            std::vector<TColor> pixels = Drawn(list, i);
            auto ground = std::count(pixels.begin(), pixels.end(), Ground);
            EXPECT_GT(ground, 0) << "image " << i << " has no transparent pixel";
            // A count equal to the number of pixels means that nothing at all was drawn.
            EXPECT_LT(ground, static_cast<long>(pixels.size())) << "image " << i << " is empty";
            // The set compares whole pictures; insert reports false in second when an equal one is
            // already there.
            EXPECT_TRUE(seen.insert(pixels).second) << "image " << i << " repeats an earlier one";
        }
    }
};

TEST_F(DataModuleTest, CreatedOnceAndFreed) {
    ASSERT_NE(DM_Misc, nullptr);
    TDM_Misc* first = DM_Misc;
    CreateDM_Misc();
    EXPECT_EQ(DM_Misc, first) << "an existing module is kept";
    FreeDM_Misc();
    EXPECT_EQ(DM_Misc, nullptr);
    // Freeing twice in a row must leave the pointer null and do no harm.
    FreeDM_Misc();
    EXPECT_EQ(DM_Misc, nullptr);
}

TEST_F(DataModuleTest, ListsHoldTheirImagesInTheirSizes) {
    // The first check ties the list to the enum, the second pins the total: an image added
    // together with its enumerator still fails here until 118 is changed.
    EXPECT_EQ(DM_Misc->_ImgLs16x16.Count(), eil16x16_End);
    EXPECT_EQ(DM_Misc->_ImgLs16x16.Count(), 118);
    EXPECT_EQ(DM_Misc->_ImgLs16x16.Width(), 16);
    EXPECT_EQ(DM_Misc->_ImgLs16x16.Height(), 16);
    EXPECT_EQ(DM_Misc->_IM_Pos.Count(), 22);
    EXPECT_EQ(DM_Misc->_IM_Pos.Width(), 20);
    EXPECT_EQ(DM_Misc->_IM_Pos.Height(), 20);
}

TEST_F(DataModuleTest, GlyphsAreDistinctAndTransparent) {
    ExpectDistinctTransparentImages(DM_Misc->_ImgLs16x16);
}

TEST_F(DataModuleTest, PicturesAreDistinctAndTransparent) {
    ExpectDistinctTransparentImages(DM_Misc->_IM_Pos);
}

TEST_F(DataModuleTest, GlyphCornerKeepsTheBackground) {
    for (int index : {eil16x16_OK, eil16x16_Cancel, eil16x16_Next, eil16x16_FdClsB, eil16x16_DotGrY})
        EXPECT_EQ(Drawn(DM_Misc->_ImgLs16x16, index)[0], Ground) << "image " << index;
}

TEST_F(DataModuleTest, NoImageNumberDrawsNothing) {
    // The end value is one past the last image, so drawing it must leave all 16 * 16 = 256 pixels
    // in the ground colour.
    std::vector<TColor> pixels = Drawn(DM_Misc->_ImgLs16x16, eil16x16_End);
    EXPECT_EQ(std::count(pixels.begin(), pixels.end(), Ground), 256);
}

// The numbers other windows name directly.
TEST(ImageNumbers, KeepTheirValues) {
    // An enumerator inserted in the middle shifts all automatic values after it, which shows here
    // as a mismatch from that point on.
    const std::pair<EImgLs16x16, int> cases[] = {
        {eil16x16_OK, 0},       {eil16x16_Cancel, 1},   {eil16x16_Next, 2},     {eil16x16_Apply, 5},
        {eil16x16_Skip, 6},     {eil16x16_Right, 10},   {eil16x16_Save, 23},    {eil16x16_ZoomOu, 26},
        {eil16x16_ZoomIn, 27},  {eil16x16_Look, 28},    {eil16x16_Refresh, 41}, {eil16x16_CbUnch, 66},
        {eil16x16_CbChkd, 67},  {eil16x16_Gear, 82},    {eil16x16_Prev, 83},    {eil16x16_FdClsB, 86},
        {eil16x16_FdOpnB, 87},  {eil16x16_BkClsY, 106}, {eil16x16_BkOpnY, 107}, {eil16x16_Help, 111},
        {eil16x16_DotGrY, 117}, {eil16x16_End, 118},
    };
    for (auto [value, expected] : cases) EXPECT_EQ(static_cast<int>(value), expected);
}

TEST(Resources, FolderAndDriveGlyphsAreTransparentAtTheBottomLeft) {
    for (const char* name : {"ACURFLDR", "DNORMAL", "DNETWORK"}) {
        TBitmap glyph;
        // A null module name gives the running executable, so these resources must be linked into
        // the test program itself.
        glyph.LoadFromResourceName(GetModuleHandleW(nullptr), name);
        EXPECT_EQ(glyph.Width(), 16) << name;
        EXPECT_EQ(glyph.Height(), 16) << name;
        EXPECT_EQ(glyph.TransparentColor(), ImageKeyColor) << name;
    }
}

TEST(Resources, LogoKeepsItsLowerPartPlain) {
    TBitmap logo;
    logo.LoadFromResourceName(GetModuleHandleW(nullptr), "ALOGO");
    ASSERT_EQ(logo.Width(), 544);
    ASSERT_EQ(logo.Height(), 260);
    // The bottom left pixel serves as the reference for the plain field.
    TColor field = logo.Canvas().Pixels(0, 259);
    int others = 0;
    // Samples 70 rows by 182 columns (0, 3, ... 543) and counts the pixels that differ from the
    // field.
    for (int y = 190; y < 260; ++y)
        for (int x = 0; x < 544; x += 3) others += logo.Canvas().Pixels(x, y) != field;
    EXPECT_EQ(others, 0);
    // A point halfway across and higher up must differ, otherwise a logo of one flat colour would
    // pass as well.
    EXPECT_NE(logo.Canvas().Pixels(272, 100), field);
}

} // namespace
