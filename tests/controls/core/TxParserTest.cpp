/*
 * Checks the parser that turns text with embedded commands into lines of positioned items. Init
 * takes the metrics and an optional base format, Parse lays the text out for a width and a mode
 * and returns true when a command stopped it, and GetResult hands over the layout built so far.
 * FakeTxMetrics gives fixed glyph sizes, so the positions can be worked out by hand. The large
 * table compares whole layouts as strings; the tests after it look at heights, format bits,
 * offsets, font comparison and the limits of the packed fields.
 */
#include <gtest/gtest.h>

#include <string>

#include "controls/core/FormatWord.h"
#include "controls/core/TxParser.h"
#include "support/FakeTxMetrics.h"

// Glyphs are 10 pixels wide; the default 8-point font gives lines 16 pixels high with a descent of 2.
namespace {

// Holds its own layout, since the parser and metrics that made it are gone once Lay returns.
struct Laid {
    TxLayout Layout;
    bool Stopped;
};

Laid Lay(const std::string& text, int width, int mode, const TxBase& base = {}) {
    FakeTxMetrics metrics;
    // The bearings are A = -2 and C = 4 around 8 pixels of ink, so the advance is still 10. A line
    // starting with "j" is moved right by 2; one ending in it is taken as 4 narrower: "aj" at the
    // right of 100 starts at 100 - (20 - 4) = 84.
    metrics.Glyphs['j'] = {-2, 8, 4};
    TxParser p;
    p.Init(metrics, &base);
    const bool stopped = p.Parse(text, width, mode);
    return {p.GetResult(), stopped};
}

// Lines as "x/start/count" items, lines separated by " | ".
std::string Describe(const TxLayout& l) {
    std::string s;
    for (int n = 0; n < l.Count; ++n) {
        const TxLine& line = l.Lines[static_cast<size_t>(n)];
        // Items bring their own leading blank, so an empty line shows as a bar with nothing behind
        // it.
        if (n > 0) s += " |";
        for (int k = 0; k < line.ItemCount(); ++k) {
            // A Start of -1 marks output that is not in the text: the dots of an ellipsis, with
            // their number as Count, or the bar of a fraction, with its width in pixels as Count.
            const TxItem& i = line.Items[static_cast<size_t>(k)];
            s += " " + std::to_string(i.X) + "/" + std::to_string(i.Start) + "/" + std::to_string(i.Count);
        }
    }
    return s;
}

// Introduces a single command. Several commands can also stand in a block between 0x95 and 0x86.
const std::string Esc = "\xA6";

struct LayoutCase {
    const char* Name;
    std::string Text;
    int Width;
    // 1 wraps at words and 0 at characters; 2 and 3 give one line cut at a blank or at a
    // character, 4 one line with an ellipsis.
    int Mode;
    // 0 left, 1 centred, 2 right, 3 justified; it becomes the base alignment that commands in the
    // text can change.
    uint8_t Align;
    std::string Lines;
    // Expected result of Parse; what was laid out before the stop is still compared.
    bool Stopped = false;
};

} // namespace

TEST(TxParser, ItemsPositionsAndLinesByTable) {
    // A fraction at 100, traced for "f1#22#": the wider row is 20, a 10-pixel dash on either side
    // makes the bar 40, and it ends at the right edge, so it starts at 60. The rows end one dash
    // further in, at 90: "1" starts at 80 and "22" at 70. The ellipsis at 50 leaves 50 - 30 = 20
    // for the text, so the dots stand at 20.
    const LayoutCase cases[] = {
        {"empty text: no line", "", 100, 1, 0, ""},
        {"a lone '#': one empty line", "#", 100, 1, 0, ""},
        {"'#' after text: one line", "a#", 100, 1, 0, " 0/0/1"},
        {"a final empty line after a second line is kept", "a#b#", 100, 1, 0, " 0/0/1 | 0/2/1 |"},
        {"words: cut after the word, blank dropped", "abc def", 50, 1, 0, " 0/0/3 | 0/4/3"},
        {"words: a word longer than the line breaks at a character", "abcdefg", 30, 1, 0,
         " 0/0/3 | 0/3/3 | 0/6/1"},
        {"words: blanks at a break are skipped", "abcde   fg", 50, 1, 0, " 0/0/5 | 0/8/2"},
        {"words: the items before the blank stay", "ab" + Esc + "Bc de", 50, 1, 0, " 0/0/2 20/4/1 | 0/6/2"},
        {"characters: the line ends at the character", "abc def", 50, 0, 0, " 0/0/5 | 0/5/2"},
        {"one line cut at the blank", "abc def", 50, 2, 0, " 0/0/3"},
        {"one line cut at the character", "abc def", 50, 3, 0, " 0/0/5"},
        {"ellipsis at the width less three dots", "abc def", 50, 4, 0, " 0/0/5 20/-1/3"},
        {"no ellipsis when the text fits", "abc", 50, 4, 0, " 0/0/3"},
        {"control bytes end the item",
         "ab\x01\x02"
         "cd",
         100, 1, 0, " 0/0/2 20/4/2"},
        {"centred by half the free room", "ab", 100, 1, 1, " 40/0/2"},
        {"right-aligned", "ab", 100, 1, 2, " 80/0/2"},
        {"justified lines stay left", "ab", 100, 1, 3, " 0/0/2"},
        {"'C' centres the line being built", "ab" + Esc + "Ccd", 100, 1, 0, " 30/0/2 50/4/2"},
        {"a first glyph's A bearing starts its ink at 0", "jb", 100, 1, 0, " 2/0/2"},
        {"right alignment counts the last glyph's C bearing", "aj", 100, 1, 2, " 84/0/2"},
        {"a line ended by a glyph that does not fit is centred by that glyph's C bearing", "abcj", 30, 0, 1,
         " 2/0/3 | 13/3/1"},
        {"a line ended by a glyph that does not fit is right-aligned by its C bearing", "abcj", 30, 0, 2,
         " 4/0/3 | 24/3/1"},
        {"one line cut at the character: right-aligned by the C bearing of the glyph that did not fit",
         "abcj", 30, 3, 2, " 4/0/3"},
        {"a cut back to a blank keeps the bearing of the glyph that did not fit", "ab jc", 30, 1, 2,
         " 14/0/2 | 10/3/2"},
        {"a width past 16 bits is taken as 32767", "ab", 100000, 1, 2, " 32747/0/2"},
        {"an invalid command keeps what came before", "ab" + Esc + "Kcd", 100, 1, 0, " 0/0/2", true},
        {"'Q' stops the layout", "ab" + Esc + "Qcd", 100, 1, 0, " 0/0/2", true},
        {"an invalid command in a block",
         "ab\x95"
         "BK\x86"
         "cd",
         100, 1, 0, " 0/0/2", true},
        {"'F' with an unknown parameter", "ab" + Esc + "F7", 100, 1, 0, " 0/0/2", true},
        {"'O' with a zero number", "ab" + Esc + "O+0c", 100, 1, 0, " 0/0/2", true},
        {"'O' past 16 bits", "ab" + Esc + "O40000c", 100, 1, 0, " 0/0/2", true},
        {"'x' with digits no colour holds", "ab" + Esc + "x123456c", 100, 1, 0, " 0/0/2", true},
        {"'c' with \"User\" and no number", "ab" + Esc + "cUserX", 100, 1, 0, " 0/0/2", true},
        {"fraction: rows right-aligned and moved in, bar grown by two dashes", Esc + "f1#22#", 100, 1, 0,
         " 80/2/1 | 60/-1/40 | 70/4/2"},
        {"fraction: an empty numerator is centred", Esc + "f#5#", 100, 1, 0, " 80/0/0 | 70/-1/30 | 80/3/1"},
        {"fraction: two empty rows make a bar of three dashes", Esc + "f##", 100, 1, 0,
         " 70/0/0 | 50/-1/50 | 70/0/0"},
        {"fraction: a row wider than the width goes on", Esc + "f12345#1#", 30, 1, 0,
         " 0/2/3 | 10/5/2 | 0/-1/30 | 20/8/1"},
        {"fraction: commands between the digits split the row", Esc + "f1aRD2#3#", 100, 1, 0,
         " 70/2/1 80/6/1 | 60/-1/40 | 80/8/1"},
        {"fraction between text lines", "ab" + Esc + "f1#2#cd", 100, 1, 0,
         " 0/0/2 | 80/4/1 | 70/-1/30 | 80/6/1 | 0/8/2"},
        {"text before a fraction stays at the left of a centred line", "ab" + Esc + "f1#2#cd", 100, 1, 1,
         " 0/0/2 | 80/4/1 | 70/-1/30 | 80/6/1 | 40/8/2"},
        {"fraction in a block",
         "\x95"
         "f1#2#\x86"
         "c",
         100, 1, 0, " 80/2/1 | 70/-1/30 | 80/4/1 | 0/7/1"},
        {"fraction without its denominator", "ab" + Esc + "f12#3", 100, 1, 0, " 0/0/2", true},
        {"fraction with an invalid command", "ab" + Esc + "f1K#3#", 100, 1, 0, " 0/0/2", true},
    };
    for (const LayoutCase& c : cases) {
        // Only the alignment differs from the defaults, so the positions depend on nothing else in
        // the base.
        TxBase base;
        base.Align = c.Align;
        const Laid l = Lay(c.Text, c.Width, c.Mode, base);
        EXPECT_EQ(Describe(l.Layout), c.Lines) << c.Name;
        EXPECT_EQ(l.Stopped, c.Stopped) << c.Name;
    }
}

TEST(TxParser, LineCountsAndHeights) {
    const struct {
        std::string Text;
        int Count;
        // The sum of the line heights: three text lines give 3 * 16 = 48, and the fraction 16 + 0
        // + 16 = 32.
        int TotalHeight;
    } cases[] = {
        {"", 0, 0},
        {"#", 1, 16},
        {"a#", 1, 16},
        {"a#b#", 3, 48},
        // The second '#' follows a finished line: the empty line after it is kept.
        {"##", 3, 48},
        {"a##", 3, 48},
        // Font 1 is 12 points: its lines are 24 high.
        {"a" + Esc + "F1b", 1, 24},
        // A fraction: two rows and a bar line of no height.
        {Esc + "f1#2#", 3, 32},
    };
    for (const auto& c : cases) {
        const Laid l = Lay(c.Text, 100, 1);
        EXPECT_EQ(l.Layout.Count, c.Count) << c.Text;
        EXPECT_EQ(l.Layout.TotalHeight, c.TotalHeight) << c.Text;
    }
}

TEST(TxParser, ScriptsAndFontsSetHeightAndDescent) {
    // Upscript of 8 points: 5-point glyphs (10 high) and a third of the size added.
    TxBase up;
    // The script takes two bits of the format word, from bit 4.
    up.Format = efsc_Upscript << 4;
    // The division drops the fraction: 10 + 8 / 3 = 10 + 2.
    EXPECT_EQ(Lay("a", 100, 1, up).Layout.Lines[0].Height, 12);
    // Downscript: 6 points (12 high) and (8 - 6) + (8 + 3) / 6 added at the start of a layout.
    TxBase down;
    down.Format = efsc_Downscript << 4;
    // 12 + 2 + 11 / 6, again in whole numbers, is 12 + 2 + 1.
    EXPECT_EQ(Lay("a", 100, 1, down).Layout.Lines[0].Height, 15);
    // The two items differ in font, and the line takes the larger values: the 24 and 3 of the
    // 12-point "b", not the 16 and 2 of "a".
    const TxLine line = Lay("a" + Esc + "F1b", 100, 1).Layout.Lines[0];
    EXPECT_EQ(line.Height, 24);
    EXPECT_EQ(line.Descent, 3);
}

TEST(TxParser, FormatsOfItems) {
    const struct {
        const char* Name;
        std::string Text;
        // Style flags lie in bits 0 to 3, the script from 4, the size from 6, the font from 8 and
        // the colour from 10; bit 15 marks a fraction. Font 3 with size 2 is 3 * 256 + 2 * 64 =
        // 896. In a block the order counts: "I" after "B" drops the bold, while "B" after "I" adds
        // to the italic.
        uint16_t Format;
    } cases[] = {
        {"single escapes: B then I", Esc + "B" + Esc + "Ix", efs_BoldItalic},
        {"single escapes: I then B", Esc + "I" + Esc + "Bx", efs_BoldItalic},
        {"block from normal: B then I is italic",
         "\x95"
         "BI\x86x",
         efs_Italic},
        {"block: I then B",
         "\x95"
         "IB\x86x",
         efs_BoldItalic},
        {"bold off from bold italic", Esc + "P" + Esc + "bx", efs_Italic},
        {"italic off from bold italic", Esc + "P" + Esc + "ix", efs_Bold},
        {"underline and strike-out", Esc + "U" + Esc + "Sx", 0x0C},
        {"font and size", Esc + "F3" + Esc + "h2x", 3 << 8 | 2 << 6},
        {"colour by code", Esc + "aGTx", xclt_GrayText << 10},
        {"colour by name, the longer first", Esc + "cGrayTextx", xclt_GrayText << 10},
        {"colour by hexadecimal value", Esc + "x0000FFx", xclt_Red << 10},
        {"colour by hexadecimal value, lower case", Esc + "xf0caa6x", xclt_SkyBlue << 10},
        {"user colour", Esc + "cUser3x", xclt_User3 << 10},
        {"upscript", Esc + "^x", efsc_Upscript << 4},
        {"'D' back to the base", Esc + "P" + Esc + "aRD" + Esc + "Dx", 0},
    };
    for (const auto& c : cases) {
        const Laid l = Lay(c.Text, 100, 1);
        ASSERT_EQ(l.Layout.Count, 1) << c.Name;
        // Commands ahead of the first character leave no empty item behind, so the single item
        // carries the format they add up to. The assertion also guards the index below.
        ASSERT_EQ(l.Layout.Lines[0].ItemCount(), 1) << c.Name;
        EXPECT_EQ(l.Layout.Lines[0].Items[0].Format, c.Format) << c.Name;
        EXPECT_FALSE(l.Stopped) << c.Name;
    }
    // "Gray" before a blank: the blank is text.
    const Laid gray = Lay(Esc + "cGray x", 100, 1);
    EXPECT_EQ(Describe(gray.Layout), " 0/6/2");
    EXPECT_EQ(gray.Layout.Lines[0].Items[0].Format, xclt_Gray << 10);
    // Every part of a fraction carries bit 15 and the colour given in it.
    const TxLayout f = Lay(Esc + "f1aRD2#3#", 100, 1).Layout;
    for (const TxLine& line : f.Lines)
        for (const TxItem& i : line.Items) EXPECT_EQ(i.Format, TxFractionBit | xclt_Red << 10);
}

TEST(TxParser, OffsetsAlignmentAndVAlign) {
    // Given after the first character the offset holds; before it the character resets it.
    EXPECT_EQ(Lay("a" + Esc + "O12b", 100, 1).Layout.Lines[0].Offset(), 12);
    EXPECT_EQ(Lay("a" + Esc + "O-7b", 100, 1).Layout.Lines[0].Offset(), -7);
    EXPECT_EQ(Lay(Esc + "O12ab", 100, 1).Layout.Lines[0].Offset(), 0);
    TxBase base;
    base.Offset = 5;
    base.VAlign = 1;
    // "OD" takes the base's offset again, here 5, and not 0.
    EXPECT_EQ(Lay("a" + Esc + "ODb", 100, 1, base).Layout.Lines[0].Offset(), 5);
    EXPECT_EQ(Lay("a", 100, 1, base).Layout.VAlign, 1);
    EXPECT_EQ(Lay("a" + Esc + "VT", 100, 1, base).Layout.VAlign, 2);
    // The layout has one vertical alignment, so the last command decides: "VD" undoes "VB" and
    // returns to the base's 1.
    EXPECT_EQ(Lay("a" + Esc + "VB" + Esc + "VD", 100, 1, base).Layout.VAlign, 1);
    // The alignment of a line holds for that line only.
    const TxLayout l = Lay(Esc + "Rab#cd", 100, 1).Layout;
    EXPECT_EQ(Describe(l), " 80/2/2 | 0/5/2");
}

TEST(TxParser, SameFontComparesWhatRenders) {
    FakeTxMetrics metrics;
    // With this size, 1 << 8 and 3 << 6 are different format words that render alike, which
    // comparing the bits would miss.
    metrics.Sizes[1][0] = 11;
    TxParser p;
    p.Init(metrics, nullptr);
    EXPECT_TRUE(p.SameFont(0, xclt_Red << 10)) << "colours are not compared";
    EXPECT_FALSE(p.SameFont(0, efs_Bold));
    EXPECT_FALSE(p.SameFont(0, 1 << 8)) << "same face, other size";
    EXPECT_TRUE(p.SameFont(3 << 6, 1 << 8)) << "same face and size";
    EXPECT_FALSE(p.SameFont(3 << 6, 2 << 8 | 3 << 6)) << "other face";
    // Counted from here because measuring may already have happened in Init.
    const int before = metrics.Measures;
    // ApplyFormat reports whether the font changed and measures just in that case: the blue costs
    // nothing, and the change to font 1 costs the one measurement expected below.
    p.Format = xclt_Blue << 10;
    EXPECT_FALSE(p.ApplyFormat());
    p.Format = 1 << 8;
    EXPECT_TRUE(p.ApplyFormat());
    EXPECT_EQ(metrics.Measures, before + 1);
}

TEST(TxParser, BitFieldsThatWouldOverflowStopTheLine) {
    FakeTxMetrics metrics;
    // At 1 pixel each, 16383 characters stay well inside the width of 32767, so the item count is
    // what ends the line.
    metrics.CharWidth = 1;
    // 16384 one-character items: a line counts 16383, the last goes to the next line.
    std::string items;
    // The control byte closes the item after each "a", so every item is one character and item n
    // starts at 2n: the last one at 2 * 16383 = 32766.
    for (int i = 0; i < 16384; ++i) items += "a\x01";
    TxParser p;
    p.Init(metrics, nullptr);
    EXPECT_FALSE(p.Parse(items, 32767, 1));
    TxLayout l = p.GetResult();
    ASSERT_EQ(l.Count, 2);
    EXPECT_EQ(l.Lines[0].ItemCount(), TxMaxLineItems);
    EXPECT_EQ(l.Lines[1].ItemCount(), 1);
    EXPECT_EQ(l.Lines[1].Items[0].Start, 32766);
    // Characters past a 16-bit start end the layout.
    metrics.CharWidth = 0;
    // A second parser is set up so that the new glyph width is measured afresh.
    TxParser q;
    q.Init(metrics, nullptr);
    EXPECT_FALSE(q.Parse(std::string(40000, 'a'), 100, 1));
    l = q.GetResult();
    ASSERT_EQ(l.Count, 1);
    // Positions 0 to 32767 can be stored, which makes 32768 characters; the other 7232 are dropped
    // without Parse reporting a stop.
    EXPECT_EQ(l.Lines[0].Items[0].Count, 32768);
}

TEST(TxParser, SignedNumbers) {
    const struct {
        const char* Text;
        int Value;
        // The index behind the last character read. A sign alone is consumed and gives 0, and a
        // number too large is held at 2147483647 with all its digits consumed.
        size_t End;
    } cases[] = {{"12x", 12, 2}, {"+7", 7, 2}, {"-30", -30, 3},
                 {"x", 0, 0},    {"-", 0, 1},  {"99999999999999", 2147483647, 14}};
    for (const auto& c : cases) {
        size_t pos = 0;
        EXPECT_EQ(ParseSignedInt(c.Text, pos), c.Value) << c.Text;
        EXPECT_EQ(pos, c.End) << c.Text;
    }
}
