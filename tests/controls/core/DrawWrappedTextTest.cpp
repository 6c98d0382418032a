/*
 * Checks the drawing of wrapped text in two steps: WrapTextByWords fills the line table, the line
 * count and the total height, and DrawWrappedText takes them back with a rectangle and two
 * alignments. RecordingCanvas keeps the position, text and font of the outputs, so the tests
 * compare coordinates instead of pixels. The fixture wraps once, in its constructor, and a test
 * may change the table or count before drawing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/core/TextLayout.h"
#include "support/RecordingCanvas.h"

namespace {

struct Drawn {
    int X;
    int Y;
    std::string Text;
    bool operator==(const Drawn&) const = default;
};

// "aa bb cc" wrapped at 60 pixels: "aa " (30 wide) and "bb cc" (50 wide), 16 pixels each.
struct TwoLines : ::testing::Test {
    // The members below are initialised before this body runs, so the text, canvas and table are
    // ready for the wrap.
    TwoLines() { count = WrapTextByWords(text, 60, canvas, maxH, total, false, lines); }

    // An empty t stands for the fixture's text, so a test of an empty text has to call
    // DrawWrappedText itself.
    std::vector<Drawn> Draw(const TRect& rect, uint8_t vAlign, uint8_t hAlign, const std::string& t = "") {
        canvas.Texts.clear();
        DrawWrappedText(t.empty() ? text : t, rect, canvas, lines, total, count, vAlign, hAlign);
        std::vector<Drawn> r;
        for (const auto& c : canvas.Texts) r.push_back({c.X, c.Y, c.Text});
        return r;
    }

    const std::string text = "aa bb cc";
    RecordingCanvas canvas;
    WrapLineTable lines{};
    int maxH = 0, total = 0, count = 0;
};

} // namespace

TEST_F(TwoLines, AlignmentByTable) {
    ASSERT_EQ(count, 2);
    ASSERT_EQ(total, 32);
    struct Case {
        // 0 is top or left, 1 the centre, 2 bottom or right: centred, "aa " starts at (100 - 30) /
        // 2 = 35 and the block at (100 - 32) / 2 = 34.
        uint8_t V, H;
        std::vector<Drawn> Want;
    } cases[] = {
        {0, 0, {{0, 0, "aa "}, {0, 16, "bb cc"}}},    {0, 1, {{35, 0, "aa "}, {25, 16, "bb cc"}}},
        {0, 2, {{70, 0, "aa "}, {50, 16, "bb cc"}}},  {1, 0, {{0, 34, "aa "}, {0, 50, "bb cc"}}},
        {2, 2, {{70, 68, "aa "}, {50, 84, "bb cc"}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Draw({0, 0, 100, 100}, c.V, c.H), c.Want) << int(c.V) << "," << int(c.H);
}

TEST_F(TwoLines, ARectangleTooLowCentresAndStopsAtItsBottom) {
    // 12 pixels too low: the first line starts 6 above the top, the second would pass the bottom.
    EXPECT_EQ(Draw({0, 10, 100, 30}, 1, 0), (std::vector<Drawn>{{0, 4, "aa "}}));
    // A line ending exactly on the bottom is drawn.
    EXPECT_EQ(Draw({0, 0, 100, 32}, 0, 0).size(), 2u);
    EXPECT_EQ(Draw({0, 0, 100, 31}, 0, 0).size(), 1u);
}

TEST_F(TwoLines, NothingForAnEmptyTextOrNoLines) {
    canvas.Log.clear();
    DrawWrappedText("", {0, 0, 100, 100}, canvas, lines, total, count, 0, 0);
    DrawWrappedText(text, {0, 0, 100, 100}, canvas, lines, total, 0, 0, 0);
    EXPECT_TRUE(canvas.Log.empty());
}

TEST_F(TwoLines, ALineTableReachingPastTheTextIsCut) {
    // Starts count from 1, so 7 is the first "c" and the length 50 is cut to the two characters
    // left.
    lines.LineStart[1] = 7;
    lines.LineLen[1] = 50;
    lines.LineStart[2] = 400;
    lines.LineLen[2] = 3;
    // The rectangle has room for 125 lines of 16 pixels, so it is the limit of 100 lines that ends
    // the drawing.
    count = 150;
    const auto drawn = Draw({0, 0, 100, 2000}, 0, 0);
    ASSERT_EQ(drawn.size(), 100u);
    EXPECT_EQ(drawn[1].Text, "cc");
    EXPECT_EQ(drawn[2].Text, "");
}

TEST(DrawWrappedText, LineStylesAndTheFontComeBack) {
    RecordingCanvas canvas;
    const TCanvasFont before = canvas.Font();
    const std::string text = "\x01\xCF\xC6\x01"
                             "ab#cd#\x01\xD6S12\x02\x01"
                             "ef";
    WrapLineTable lines{};
    int maxH = 0, total = 0;
    const int count = WrapTextByWords(text, 100, canvas, maxH, total, false, lines);
    ASSERT_EQ(count, 3);
    DrawWrappedText(text, {0, 0, 100, 100}, canvas, lines, total, count, 0, 0);
    ASSERT_EQ(canvas.Texts.size(), 3u);
    // Right-aligned bold, then the default left, then centred at 12 points (24 high).
    EXPECT_EQ(canvas.Texts[0].X, 80);
    EXPECT_TRUE(canvas.Texts[0].Font.Style.Contains(fsBold));
    EXPECT_EQ(canvas.Texts[1].X, 0);
    // The bold 8-point line above is 2 * 8 + 2 = 18 high; 16 more give the third line's 34.
    EXPECT_EQ(canvas.Texts[1].Y, 18);
    EXPECT_TRUE(canvas.Texts[1].Font.Style.Empty());
    EXPECT_EQ(canvas.Texts[2].X, 40);
    EXPECT_EQ(canvas.Texts[2].Y, 34);
    EXPECT_EQ(canvas.Texts[2].Font.Size(), 12);
    EXPECT_EQ(canvas.Font(), before);
}
