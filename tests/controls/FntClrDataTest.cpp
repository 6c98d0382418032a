/*
 * Pins the bit layout of the 16-bit format word and the fonts, sizes and colours that such a word
 * selects. The word's functions are tested alone, then TxS_FntClrData objects made by each test
 * show the default tables, the effect of the interface scale and the font a word leads to. The
 * sizes are worked out when an object is constructed, so a test sets the scale globals before
 * making one.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include "controls/FntClrData.h"
#include "controls/Scaling.h"

namespace {

TEST(FormatWord, FieldsDecodeFromTheirBits) {
    struct Case {
        uint16_t word;
        eFontStyle style;
        eOneBit underline, strikeOut;
        int script;
        eRelFontSize size;
        eFontNum font;
        int colour, sizeIndex;
    };
    // From the low end: style in bits 0-1, underline 2, strikeout 3, script 4-5, size 6-7, font
    // 8-9 and colour 10-14. So 0x0240 is 0x200 + 0x40, font 2 at size 1, and 0x0800 >> 10 is
    // colour 2, red.
    const Case cases[] = {
        {0x0000, efs_Normal, ebit_Off, ebit_Off, efsc_None, erfs_h0, efn_Font0, xclt_Black, 0},
        {0x0003, efs_BoldItalic, ebit_Off, ebit_Off, efsc_None, erfs_h0, efn_Font0, xclt_Black, 0},
        {0x0006, efs_Bold, ebit_On, ebit_Off, efsc_None, erfs_h0, efn_Font0, xclt_Black, 0},
        {0x0009, efs_Italic, ebit_Off, ebit_On, efsc_None, erfs_h0, efn_Font0, xclt_Black, 0},
        {0x0010, efs_Normal, ebit_Off, ebit_Off, efsc_Upscript, erfs_h0, efn_Font0, xclt_Black, 0},
        {0x0020, efs_Normal, ebit_Off, ebit_Off, efsc_Downscript, erfs_h0, efn_Font0, xclt_Black, 0},
        {0x00C0, efs_Normal, ebit_Off, ebit_Off, efsc_None, erfs_h3, efn_Font0, xclt_Black, 3},
        {0x0240, efs_Normal, ebit_Off, ebit_Off, efsc_None, erfs_h1, efn_Font2, xclt_Black, 9},
        {0x03C0, efs_Normal, ebit_Off, ebit_Off, efsc_None, erfs_h3, efn_Font3, xclt_Black, 15},
        {0x0800, efs_Normal, ebit_Off, ebit_Off, efsc_None, erfs_h0, efn_Font0, xclt_Red, 0},
        {0x7C00, efs_Normal, ebit_Off, ebit_Off, efsc_None, erfs_h0, efn_Font0, xclt_User5, 0},
        // Bit 15 belongs to no field.
        {0xFFFF, efs_BoldItalic, ebit_On, ebit_On, 3, erfs_h3, efn_Font3, xclt_User5, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "word 0x" << std::hex << c.word);
        const TFormatWordParts p = DecodeFormatWord(c.word);
        EXPECT_EQ(p.Style, c.style);
        EXPECT_EQ(p.Underline, c.underline);
        EXPECT_EQ(p.StrikeOut, c.strikeOut);
        EXPECT_EQ(p.Script, c.script);
        EXPECT_EQ(p.RelSize, c.size);
        EXPECT_EQ(p.Font, c.font);
        EXPECT_EQ(p.Colour, c.colour);
        // The font and size fields read together as one four-bit number, font * 4 + size: font 2
        // at size 1 gives 9.
        EXPECT_EQ(FormatSizeIndex(c.word), c.sizeIndex);
        // Encoding gives back every bit except 15, so 0xFFFF returns as 0x7FFF.
        EXPECT_EQ(EncodeFormatWord(p), c.word & 0x7FFF);
    }
}

TEST(FormatWord, ScriptsAreTwoThirdsOfTheSize) {
    EXPECT_EQ(ScriptFontSize(12, efsc_None), 12);
    // Integer arithmetic rounds down: 12 * 2 / 3 is 8 and 10 * 2 / 3 is 6.
    EXPECT_EQ(ScriptFontSize(12, efsc_Upscript), 8);
    EXPECT_EQ(ScriptFontSize(10, efsc_Upscript), 6);
    // Lowered scripts of small fonts get one point back; from 11 points on they do not.
    EXPECT_EQ(ScriptFontSize(10, efsc_Downscript), 7);
    // 11 * 2 / 3 is 7 with nothing added, the same result as 10 points with its extra one, 6 + 1.
    EXPECT_EQ(ScriptFontSize(11, efsc_Downscript), 7);
    // 3 fits in the two script bits but is neither raised nor lowered, so the size stays.
    EXPECT_EQ(ScriptFontSize(12, 3), 12);
}

// Each test restores the unscaled interface it may change.
class FntClrDataTest : public ::testing::Test {
protected:
    // The scale is global; a value left behind by one test would change the sizes in the tests
    // after it.
    void TearDown() override {
        ScaleNum = ScaleDen = 96;
        ScreenPPI = 96;
    }
    static void ExpectSizes(const TxS_FntClrData& d, const int (&expected)[4][4]) {
        for (int f = 0; f < 4; ++f)
            for (int s = 0; s < 4; ++s)
                EXPECT_EQ(d.Sizes[f][s], expected[f][s]) << "font " << f << " size " << s;
    }
    // Unscaled point sizes: a row for each font, a column for each relative size.
    static constexpr int table[4][4] = {{8, 9, 10, 11}, {12, 14, 16, 18}, {8, 9, 10, 11}, {12, 14, 16, 18}};
};

TEST_F(FntClrDataTest, DefaultFontsAndSizes) {
    // Checks that the program's shared object exists; the tests here work on objects of their own
    // and leave it alone.
    ASSERT_NE(FntClrData, nullptr);
    TxS_FntClrData d(true);
    EXPECT_EQ(d.FixedSizes, 0);
    ExpectSizes(d, table);
    const char* faces[] = {"Arial", "Arial", "Times New Roman", "Times New Roman"};
    for (int f = 0; f < 4; ++f) {
        ASSERT_TRUE(d.Fonts[f]);
        EXPECT_EQ(d.Fonts[f]->Name(), faces[f]);
        // Each font starts out at the first size of its row.
        EXPECT_EQ(d.Fonts[f]->Size(), table[f][0]);
    }
    for (uint8_t flag : d.Flags) EXPECT_EQ(flag, 0);
}

TEST_F(FntClrDataTest, DefaultColours) {
    TxS_FntClrData d(true);
    // A TColor holds blue in its high byte and red in its low one, so 0x0000FF is red and 0xFF0000
    // is blue.
    const TColor fixed[] = {0x000000, 0xFFFFFF, 0x0000FF, 0xFF00FF, 0x00A5FF, 0x00FFFF,
                            0x00FF00, 0xC0DCC0, 0x008000, 0x008080, 0x808000, 0xFFFF00,
                            0x800080, 0xF0CAA6, 0xFF0000, 0x800000, 0x808080, 0xC0C0C0};
    for (int i = 0; i < 18; ++i) EXPECT_EQ(d.Colours[i], fixed[i]) << i;
    const int system[] = {COLOR_MENUTEXT, COLOR_WINDOWTEXT, COLOR_CAPTIONTEXT,         COLOR_HIGHLIGHTTEXT,
                          COLOR_GRAYTEXT, COLOR_BTNTEXT,    COLOR_INACTIVECAPTIONTEXT, COLOR_INFOTEXT};
    // These entries depend on the user's Windows colours, so they are compared with the live
    // values and not with constants.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(d.Colours[xclt_MenuText + i], static_cast<TColor>(GetSysColor(system[i]))) << i;
    // The user entries start out as 0. The last one, 31, is the largest number the word's five
    // colour bits can hold.
    for (int i = xclt_User0; i <= xclt_User5; ++i) EXPECT_EQ(d.Colours[i], 0) << i;
}

TEST_F(FntClrDataTest, SizesFollowTheScaleWithoutCompounding) {
    // 120 / 96 is a factor of 1.25: 8 points become 10, and 18 become 22.5, rounded to 23.
    ScaleNum = 120;
    TxS_FntClrData d(true);
    int scaled[4][4];
    for (int f = 0; f < 4; ++f)
        for (int s = 0; s < 4; ++s) scaled[f][s] = ScaleFontSize(table[f][s]);
    EXPECT_EQ(scaled[0][0], 10);
    EXPECT_EQ(scaled[1][3], 23);
    ExpectSizes(d, scaled);
    // Setting the defaults again must start from the unscaled table; scaling the scaled 10 once
    // more would give over 12.
    d.SetDefaultFonts();
    ExpectSizes(d, scaled);
}

TEST_F(FntClrDataTest, FixedSizesIgnoreTheScale) {
    // At 144 / 96 = 1.5 the first size would become 12; an object made with false must still hold
    // 8.
    ScaleNum = 144;
    TxS_FntClrData d(false);
    EXPECT_EQ(d.FixedSizes, 255);
    ExpectSizes(d, table);
}

TEST_F(FntClrDataTest, SameFacePairsTheFontsOfOneName) {
    TxS_FntClrData d(true);
    EXPECT_EQ(d.SameFaceValid, 1);
    // Fonts 0 and 1 are both Arial, 2 and 3 both Times New Roman. The table is symmetric and each
    // font matches itself.
    const uint8_t expected[4][4] = {{1, 1, 0, 0}, {1, 1, 0, 0}, {0, 0, 1, 1}, {0, 0, 1, 1}};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) EXPECT_EQ(d.SameFace[i][j], expected[i][j]) << i << "," << j;

    // Changing a font only marks the table as out of date; UpdateSameFace rebuilds it. Font 1 now
    // belongs with 2 and 3, and font 0 stands alone.
    d.SetFont(1, "Times New Roman", 18, 16, 14, 12);
    EXPECT_EQ(d.SameFaceValid, 0);
    d.UpdateSameFace();
    EXPECT_EQ(d.SameFaceValid, 1);
    const uint8_t renamed[4][4] = {{1, 0, 0, 0}, {0, 1, 1, 1}, {0, 1, 1, 1}, {0, 1, 1, 1}};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) EXPECT_EQ(d.SameFace[i][j], renamed[i][j]) << i << "," << j;

    // The face names compare case-sensitively.
    d.SetFont(0, "arial", 11, 10, 9, 8);
    d.UpdateSameFace();
    EXPECT_EQ(d.SameFace[0][1], 0);
    EXPECT_EQ(d.SameFace[0][0], 1);
}

TEST_F(FntClrDataTest, FindColourIndexTakesTheFirstEntry) {
    TColourTable t{};
    SetDefaultColours(t);
    // The user entries are 0 as well, so the search has to stop at the first match to return
    // black.
    EXPECT_EQ(FindColourIndex(t, 0), xclt_Black);
    EXPECT_EQ(FindColourIndex(t, 0x00A5FF), xclt_Orange);
    EXPECT_EQ(FindColourIndex(t, 0x123456), -1);
}

TEST_F(FntClrDataTest, FontOfAWordSetsSizeStyleAndColour) {
    TxS_FntClrData d(true);
    TFormatWordParts p;
    p.Font = efn_Font3;
    p.RelSize = erfs_h2;
    p.Style = efs_BoldItalic;
    p.Underline = ebit_On;
    p.Colour = xclt_Navy;
    TFont& f = d.FontOf(EncodeFormatWord(p));
    // The result is the object's own font, adjusted in place, so a later call for the same font
    // number changes what this reference shows.
    EXPECT_EQ(&f, d.Fonts[3].get());
    EXPECT_EQ(f.Name(), "Times New Roman");
    // Row 3 of the table is 12, 14, 16, 18, and h2 takes the third value.
    EXPECT_EQ(f.Size(), 16);
    EXPECT_EQ(f.Style(), (TFontStyles{fsBold, fsItalic, fsUnderline}));
    EXPECT_EQ(f.Color(), 0x800000);

    p.Style = efs_Normal;
    p.Underline = ebit_Off;
    p.Script = efsc_Downscript;
    p.Font = efn_Font0;
    p.RelSize = erfs_h1;
    TFont& g = d.FontOf(EncodeFormatWord(p));
    EXPECT_EQ(g.Size(), 7); // 9 * 2 / 3 + 1
    EXPECT_TRUE(g.Style().Empty());
}

} // namespace
