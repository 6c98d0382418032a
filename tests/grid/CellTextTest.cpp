/*
 * Checks how OutRkText splits a cell's text into lines, measures it and draws it on a recording
 * canvas. A height of 0 as the last argument only measures; any other height used here draws the
 * lines that fit into it. Both ways fill in the tallest line and the total height, and WrapCount
 * then tells the line count of that layout. Expected positions follow from the fixture's fixed
 * character size.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GridTestHost.h"

namespace {

// The lines a cell shows: the texts drawn, top to bottom.
std::vector<std::string> Drawn(const RecordingCanvas& canvas) {
    std::vector<std::string> texts;
    for (const RecordingCanvas::TextCall& t : canvas.Texts) texts.push_back(t.Text);
    return texts;
}

// A 10-point font: lines 20 pixels high, characters 10 pixels wide.
struct TextGrid : TestGrid {
    TextGrid() {
        TCanvasFont f = Host.Canvas.Font();
        // f is a copy, so the new size reaches the canvas only through SetFont.
        f.SetSize(10);
        Host.Canvas.SetFont(f);
    }
};

TEST(GridCellText, LayoutByModeAndFit) {
    struct Case {
        const char* Name;
        std::string Text;
        TypeOut Mode;
        uint8_t Fit;
        int Width;
        std::vector<std::string> Shown;
        int Total;
        int Count;
    };
    // Fit decides what happens to a line that is too wide. 0 cuts it: 45 pixels hold four
    // characters. 1 shows stars instead, as a cut integer would read as another number. 2 allows a
    // cut only behind the comma: 75 pixels hold "12345,6", but 45 end before the comma and give
    // stars. Stars leave a count of -1. OneLineWord draws one line and counts 1, yet its total of
    // 60 covers the three lines the words would take.
    const Case cases[] = {
        {"an integer wider than its column", "123456", OneLine, 1, 45, {"***"}, 20, -1},
        {"a text wider than the same column is cut", "абвгде", OneLine, 0, 45, {"абвг"}, 20, 1},
        {"a real cut within its fraction", "12345,67", OneLine, 2, 75, {"12345,6"}, 20, 1},
        {"a real whose comma does not fit", "12345,67", OneLine, 2, 45, {"***"}, 20, -1},
        {"a fitting integer", "1234", Numeric, 1, 45, {"1234"}, 20, 1},
        {"one line ends before #", "абв#где", OneLine, 0, 200, {"абв"}, 20, 1},
        {"word wrap breaks at #", "перше#друге", MultiLineWord, 0, 200, {"перше", "друге"}, 40, 2},
        {"the 2Lang word wrap alike", "перше#друге", MultiLineWord2Lang, 0, 200, {"перше", "друге"}, 40, 2},
        {"character wrap at the width", "абвгдеж", MultiLineLen, 0, 35, {"абв", "где", "ж"}, 60, 3},
        {"sMultiLineLen keeps #", "аб#вг", sMultiLineLen, 0, 200, {"аб#вг"}, 20, 1},
        {"sMultiLineLen breaks at byte 3", "аб\x03вг", sMultiLineLen, 0, 200, {"аб", "вг"}, 40, 2},
        {"OneLineWord measures all its lines", "one two three", OneLineWord, 0, 50, {"one "}, 60, 1},
        {"OneLine2Lang alike", "one two three", OneLine2Lang, 0, 50, {"one "}, 60, 1},
        {"an unknown mode is one line", "абв#где", static_cast<TypeOut>(42), 0, 200, {"абв"}, 20, 1},
        {"a leading byte 3 is not shown", "\x03вг", MultiLineWord, 0, 200, {"вг"}, 20, 1},
        {"so does a character wrap", "\x03вг", MultiLineLen, 0, 200, {"вг"}, 20, 1},
        {"and sMultiLineLen", "\x03вг", sMultiLineLen, 0, 200, {"вг"}, 20, 1},
        {"and one line", "\x03вг", OneLine, 0, 200, {"вг"}, 20, 1},
        {"an empty text", "", MultiLineWord, 0, 200, {}, 0, 1},
        {"a cell narrower than one character shows nothing", "абв", MultiLineWord, 0, 5, {}, 0, 1},
    };
    for (const Case& c : cases) {
        TextGrid g;
        int maxLine = 0, total = 0;
        // Measuring comes first, while the canvas is still empty; after the drawing call the check
        // for no output would mean nothing.
        g.Grid.OutRkText(c.Text, c.Mode, maxLine, total, 0, c.Fit, {0, 0, c.Width, 200}, 0);
        EXPECT_TRUE(g.Host.Canvas.Texts.empty()) << c.Name << ": measuring draws nothing";
        EXPECT_EQ(total, c.Total) << c.Name;
        EXPECT_EQ(maxLine, c.Total == 0 ? 0 : 20) << c.Name;
        EXPECT_EQ(g.Grid.WrapCount(), c.Count) << c.Name;
        g.Grid.OutRkText(c.Text, c.Mode, maxLine, total, 0, c.Fit, {0, 0, c.Width, 200}, 200);
        EXPECT_EQ(Drawn(g.Host.Canvas), c.Shown) << c.Name;
    }
}

TEST(GridCellText, DrawsOnlyTheLinesThatFitWholly) {
    TextGrid g;
    int maxLine = 0, total = 0;
    // Three lines need 60 pixels and 45 are there. The third would run from 140 to 160, so it is
    // left out, but the total still reports 60.
    g.Grid.OutRkText("один#два#три", MultiLineWord, maxLine, total, 0, 0, {10, 100, 110, 145}, 45);
    EXPECT_EQ(total, 60);
    EXPECT_EQ(Drawn(g.Host.Canvas), (std::vector<std::string>{"один", "два"}));
    EXPECT_EQ(g.Host.Canvas.Texts[0].Y, 100) << "from the rectangle's top, without a margin";
    EXPECT_EQ(g.Host.Canvas.Texts[1].Y, 120);
}

TEST(GridCellText, AlignsByHAlignUnlessTheLineChooses) {
    struct Case {
        uint8_t HAlign;
        std::string Text;
        int X;
    };
    // The text is 20 pixels wide in a rectangle from 10 to 110, which gives 10, 50 and 90 for
    // left, centre and right. In the last row the control sequence before the text overrides
    // HAlign 2 and puts the line back at 10.
    const Case cases[] = {{0, "аб", 10},
                          {1, "аб", 10 + (100 - 20) / 2},
                          {2, "аб", 110 - 20},
                          {2,
                           "\x01\xCB\x01"
                           "аб",
                           10}};
    for (const Case& c : cases) {
        TextGrid g;
        int maxLine = 0, total = 0;
        g.Grid.OutRkText(c.Text, MultiLineWord, maxLine, total, c.HAlign, 0, {10, 0, 110, 40}, 40);
        ASSERT_EQ(g.Host.Canvas.Texts.size(), 1u) << int(c.HAlign);
        EXPECT_EQ(g.Host.Canvas.Texts[0].X, c.X) << int(c.HAlign);
    }
}

TEST(GridCellText, NoFitStarsStandAtTheTopByAlignment) {
    TextGrid g;
    int maxLine = 0, total = 0;
    // The alignment applies to the stars' own width of 30, not to that of the number they replace.
    g.Grid.OutRkText("123456", OneLine, maxLine, total, 2, 1, {0, 50, 45, 90}, 40);
    ASSERT_EQ(g.Host.Canvas.Texts.size(), 1u);
    EXPECT_EQ(g.Host.Canvas.Texts[0].Text, "***");
    EXPECT_EQ(g.Host.Canvas.Texts[0].X, 45 - 30);
    EXPECT_EQ(g.Host.Canvas.Texts[0].Y, 50);
}

TEST(GridCellText, TheCanvasFontIsRestored) {
    TextGrid g;
    // A copy taken before the call, so it cannot follow what the control sequence does to the
    // canvas font.
    const TCanvasFont before = g.Host.Canvas.Font();
    int maxLine = 0, total = 0;
    g.Grid.OutRkText("\x01\xC6S14\x02\x01"
                     "жирний#рядок",
                     MultiLineWord, maxLine, total, 0, 0, {0, 0, 300, 200}, 200);
    EXPECT_EQ(maxLine, 2 * 14 + 2) << "the styled line is the tallest";
    EXPECT_EQ(g.Host.Canvas.Font(), before);
}

} // namespace
