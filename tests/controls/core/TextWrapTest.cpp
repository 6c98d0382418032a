#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "controls/core/InterfaceScale.h"
#include "controls/core/TextLayout.h"
#include "support/RecordingCanvas.h"

// Every character is 10 pixels wide and a line of the default 8-point font 16 pixels high.
namespace {

using Line = std::pair<int, int>; // start, length

// Selects the function under test, so that one table or loop can run both and show where they
// differ.
enum Worker { Words, Chars };

struct WrapCase {
    const char* Name;
    Worker Kind;
    // Literals are split after a hex escape because C++ takes as many hex digits as follow:
    // "\x03cd" would be one escape, not three characters.
    std::string Text;
    int Width;
    // For the word worker a kept '#' still breaks and counts in its line's length; for the
    // character worker it no longer breaks at all.
    bool Keep;
    std::vector<Line> Lines;
};

struct Wrapped {
    int Count;
    std::vector<Line> Lines;
    int MaxHeight;
    int TotalHeight;
};

// Gathers the output parameters and the used part of the line table into one value that a test can
// compare at once. A fresh zeroed table is used for each call, so nothing is left over from an
// earlier case.
Wrapped Wrap(RecordingCanvas& canvas, Worker kind, const std::string& text, int width, bool keep,
             bool hashBreak = true) {
    WrapLineTable t{};
    Wrapped r{};
    r.Count = kind == Words
                  ? WrapTextByWordsEx(text, width, canvas, r.MaxHeight, r.TotalHeight, hashBreak, keep, t)
                  : WrapTextByCharsEx(text, width, canvas, r.MaxHeight, r.TotalHeight, hashBreak, keep, t);
    // The second condition keeps the reading within MaxWrapLines entries whatever count comes
    // back.
    for (int n = 0; n < r.Count && n < MaxWrapLines; ++n) r.Lines.push_back({t.LineStart[n], t.LineLen[n]});
    return r;
}

std::string Repeat(const std::string& s, int times) {
    std::string r;
    for (int i = 0; i < times; ++i) r += s;
    return r;
}

} // namespace

TEST(WrapText, LinesByTable) {
    // The workers treat the character that reaches the width differently. With "abcdefg" at 30 the
    // third character makes exactly 30: the word worker keeps it and cuts after 3, the character
    // worker moves it on and cuts after 2. A word break goes back to the last break point: in "aa
    // bb cc" at 60 the sixth character reaches the width, so the line ends after the blank at 3
    // and "bb cc" follows from 4.
    const WrapCase cases[] = {
        {"words: '#' ends a line and is dropped", Words, "ab#cd", 100, false, {{1, 2}, {4, 2}}},
        {"words: '#' kept at the end of its line", Words, "ab#cd", 100, true, {{1, 3}, {4, 2}}},
        {"words: two '#' give no empty line", Words, "ab##cd", 100, false, {{1, 2}, {5, 2}}},
        {"words: a final '#' adds no line", Words, "ab#", 100, false, {{1, 2}}},
        {"chars: a final '#' adds an empty line", Chars, "ab#", 100, false, {{1, 2}, {4, 0}}},
        {"chars: the second of two '#' is a character", Chars, "ab##cd", 100, false, {{1, 2}, {4, 3}}},
        {"chars: with Keep '#' is an ordinary character", Chars, "ab#cd", 100, true, {{1, 5}}},
        {"words: a blank is a break point and stays", Words, "aa bb cc", 60, false, {{1, 3}, {4, 5}}},
        {"words: a comma between letters breaks", Words, "aa,bb", 40, false, {{1, 3}, {4, 2}}},
        {"words: a comma between digits does not", Words, "11,22", 40, false, {{1, 4}, {5, 1}}},
        {"words: a long word is cut after the char reaching the width",
         Words,
         "abcdefg",
         30,
         false,
         {{1, 3}, {4, 3}, {7, 1}}},
        {"chars: a long word is cut before it",
         Chars,
         "abcdefg",
         30,
         false,
         {{1, 2}, {3, 2}, {5, 2}, {7, 1}}},
        {"words: the whole text exactly as wide is one line", Words, "abc", 30, false, {{1, 3}}},
        {"words: 0x03 ends a line and begins the next",
         Words,
         "ab\x03"
         "cd",
         100,
         false,
         {{1, 2}, {3, 3}}},
        {"chars: 0x03 ends a line and begins the next",
         Chars,
         "ab\x03"
         "cd",
         100,
         true,
         {{1, 2}, {3, 3}}},
    };
    for (const WrapCase& c : cases) {
        RecordingCanvas canvas;
        const Wrapped r = Wrap(canvas, c.Kind, c.Text, c.Width, c.Keep);
        // The count is compared apart from the lines because Wrap copies no more than MaxWrapLines
        // of them.
        EXPECT_EQ(r.Count, static_cast<int>(c.Lines.size())) << c.Name;
        EXPECT_EQ(r.Lines, c.Lines) << c.Name;
        EXPECT_EQ(r.MaxHeight, 16) << c.Name;
        EXPECT_EQ(r.TotalHeight, 16 * r.Count) << c.Name;
    }
}

TEST(WrapText, ByteThreeIsTheBreakWithoutHash) {
    RecordingCanvas canvas;
    // '#' is an ordinary character then, but for one at a line's start in the character worker.
    EXPECT_EQ(Wrap(canvas, Words,
                   "a#b\x03"
                   "c",
                   100, false, false)
                  .Lines,
              (std::vector<Line>{{1, 3}, {4, 2}}));
    // The '#' at position 1 is skipped, so the line starts at 2 and holds "a#b"; the 0x03 at 5 is
    // the first character of the next line.
    EXPECT_EQ(Wrap(canvas, Chars,
                   "#a#b\x03"
                   "c",
                   100, false, false)
                  .Lines,
              (std::vector<Line>{{2, 3}, {5, 2}}));
}

TEST(WrapText, EmptyTextOrNarrowWidthWritesNothing) {
    for (Worker kind : {Words, Chars}) {
        // A width of 9 is one pixel less than an ordinary character needs.
        for (const auto& [text, width] : {std::pair<std::string, int>{"", 100}, {"abc", 9}}) {
            RecordingCanvas canvas;
            WrapLineTable t;
            // The -7 is a marker: if it is still there afterwards, the table was not written.
            std::fill(std::begin(t.LineStart), std::end(t.LineStart), -7);
            // The heights start at 5 to prove that they are set to 0, even though the count
            // returned is 1.
            int maxH = 5, total = 5;
            const int n = kind == Words ? WrapTextByWords(text, width, canvas, maxH, total, false, t)
                                        : WrapTextByChars(text, width, canvas, maxH, total, false, t);
            EXPECT_EQ(n, 1);
            EXPECT_EQ(maxH, 0);
            EXPECT_EQ(total, 0);
            EXPECT_EQ(t.LineStart[0], -7);
            EXPECT_EQ(canvas.FontSets, 0);
        }
    }
}

TEST(WrapText, ACharacterWiderThanTheLineStillTakesOne) {
    RecordingCanvas canvas;
    // A 50-pixel character can never fit in 30. Unless a line took at least one character, the
    // wrapping would not advance.
    canvas.Widths['W'] = 50;
    EXPECT_EQ(Wrap(canvas, Chars, "aWb", 30, false).Lines, (std::vector<Line>{{1, 1}, {2, 1}, {3, 1}}));
    EXPECT_EQ(Wrap(canvas, Words, "W", 30, false).Lines, (std::vector<Line>{{1, 1}}));
    // 150 such characters would need 150 lines, so the limit of 100 applies here too.
    EXPECT_EQ(Wrap(canvas, Chars, Repeat("W", 150), 30, false).Count, 100);
}

TEST(WrapText, AtMostAHundredLines) {
    RecordingCanvas canvas;
    for (Worker kind : {Words, Chars}) {
        const Wrapped r = Wrap(canvas, kind, Repeat("a#", 150), 100, false);
        EXPECT_EQ(r.Count, 100);
        // Each "a#" takes two characters, so line n, counted from 0, starts at 2n + 1: the
        // hundredth at 2 * 99 + 1 = 199.
        EXPECT_EQ(r.Lines.back(), Line(199, 1));
        EXPECT_EQ(r.TotalHeight, 1600);
    }
}

TEST(LineStyle, PrefixesByTable) {
    struct Case {
        const char* Name;
        std::string Text;
        // 0 without a prefix, 1 once an "F" has been read, 2 for a prefix without one. The 1 stays
        // even when a later letter voids the prefix.
        int Result;
        // Where the line's text begins, counted from 1. After a void prefix it is the offending
        // letter: in "\x01S14\x01Total" the second 0x01 is taken as the end of the number, so
        // reading stops at the "T", position 6.
        int Pos;
        // The flags times 256 plus the point size in the low byte, which is why a size is held to
        // 255. A void prefix leaves 0 here.
        int Style;
        int Colour;
    } cases[] = {
        {"no prefix", "abc", 0, 1, 0, 0},
        {"bold, size 14, separator 0x02",
         "\x01\xC6S14\x02\x01"
         "Bold",
         2, 8, 16 * 256 + 14, 0},
        {"the closing byte is the size's separator: T voids it", "\x01S14\x01Total", 2, 6, 0, 0},
        {"every flag letter", "\x01\xCB\xD6\xCF\xCA\xC6\xD7Z\x01x", 2, 10, 127 * 256, 0},
        {"F carries",
         "\x01\xC6"
         "F\x01x",
         1, 5, (16 | 128) * 256, 0},
        {"F read before a void letter still says 1",
         "\x01"
         "Fq\x01x",
         1, 3, 0, 0},
        {"colour in hex",
         "\x01\xC4"
         "FF\x02\x01x",
         2, 7, 0, 255},
        {"a colour with strtol's 0x prefix",
         "\x01\xC4"
         "0xFF\x02\x01x",
         2, 9, 0, 255},
        {"a colour with white space, sign and 0X prefix",
         "\x01\xC4"
         " +0X1a\x02\xC6\x01x",
         2, 12, 16 * 256, 0x1A},
        {"0x without a hex digit is the number 0 before an x",
         "\x01\xC4"
         "0xq\x01x",
         2, 5, 0, 0},
        {"colour 0 keeps the default",
         "\x01\xC4"
         "0\x02\xC6\x01x",
         2, 7, 16 * 256, 0},
        {"a size is clamped to 255", "\x01S99999\x02\x01x", 2, 10, 255, 0},
        {"a negative size keeps the default", "\x01S-5\x02\x01x", 2, 7, 0, 0},
        {"strtol's white space and sign", "\x01S +9\x02\x01x", 2, 8, 9, 0},
        {"a size without digits", "\x01Sx\x01y", 2, 5, 0, 0},
        {"a prefix cut by the text's end", "\x01\xC6S1", 2, 5, 16 * 256 + 1, 0},
        {"a lone mark", "\x01", 2, 2, 0, 0},
    };
    for (const Case& c : cases) {
        WrapLineTable t{};
        // With -1 set beforehand, an expected 0 proves that both fields are written even when
        // there is no prefix.
        t.LineStyle[3] = t.LineColour[3] = -1;
        int pos = 1;
        EXPECT_EQ(ParseLineStyle(c.Text, pos, static_cast<int>(c.Text.size()), t, 3), c.Result) << c.Name;
        EXPECT_EQ(pos, c.Pos) << c.Name;
        EXPECT_EQ(t.LineStyle[3], c.Style) << c.Name;
        EXPECT_EQ(t.LineColour[3], c.Colour) << c.Name;
    }
}

TEST(LineStyle, SizeFollowsTheInterfaceScale) {
    // ScaleNum is a global shared with other tests, so it is put back at the end; the checks are
    // EXPECT, which lets the function run on to that line after a failure.
    const int num = ScaleNum;
    ScaleNum = 192;
    WrapLineTable t{};
    int pos = 1;
    const std::string text = "\x01S10\x02\x01x";
    ParseLineStyle(text, pos, static_cast<int>(text.size()), t, 0);
    EXPECT_EQ(t.LineStyle[0], ScaleFontSize(10));
    EXPECT_EQ(t.LineStyle[0], 20);
    pos = 1;
    // 200 is below 255 by itself and passes it only when doubled, so this shows that the limit
    // holds for the scaled size.
    const std::string big = "\x01S200\x02\x01x";
    ParseLineStyle(big, pos, static_cast<int>(big.size()), t, 0);
    EXPECT_EQ(t.LineStyle[0], 255);
    ScaleNum = num;
}

TEST(LineStyle, ApplySetsFontAndAlignment) {
    RecordingCanvas canvas;
    TCanvasFont defaults = canvas.Font();
    defaults.Color = clNavy;
    defaults.Style = {fsUnderline};
    WrapLineTable t{};
    struct Case {
        // Zero parts fall back to the defaults: no size keeps 8 points, no colour keeps navy. Of
        // two alignment flags, left and centre each win over right.
        int Style, Colour;
        uint8_t Align;
        int Size;
        // Font flags replace the default style instead of adding to it, so bold and italic lose
        // the underline; alignment flags alone leave it.
        TFontStyles FontStyle;
        TColor Color;
    } cases[] = {
        {0, 0, 1, 8, {fsUnderline}, clNavy},
        {(lsLeft | lsRight) * 256 + 12, 0, 0, 12, {fsUnderline}, clNavy},
        {(lsCentre | lsRight) * 256, clRed, 1, 8, {fsUnderline}, clRed},
        {(lsRight | lsBold | lsItalic) * 256, 0, 2, 8, {fsBold, fsItalic}, clNavy},
        {lsStrikeOut * 256, 0, 1, 8, {fsStrikeOut}, clNavy},
    };
    for (const Case& c : cases) {
        t.LineStyle[0] = c.Style;
        t.LineColour[0] = c.Colour;
        // 9 is no alignment, so a call that left the variable alone would show.
        uint8_t align = 9;
        ApplyLineStyle(canvas, align, 1, t, 0, defaults);
        EXPECT_EQ(align, c.Align) << c.Style;
        EXPECT_EQ(canvas.Font().Size(), c.Size) << c.Style;
        EXPECT_EQ(canvas.Font().Style, c.FontStyle) << c.Style;
        EXPECT_EQ(canvas.Font().Color, c.Color) << c.Style;
    }
}

TEST(WrapText, StylesHeightsAndCarrying) {
    RecordingCanvas canvas;
    const TCanvasFont before = canvas.Font();
    WrapLineTable t{};
    int maxH = 0, total = 0;
    // Line 0 bold at 14 points and carried; "two" inherits it; an italic prefix ends the carrying.
    const std::string text = "\x01\xC6"
                             "FS14\x02\x01one#two#\x01\xCA\x01three#four";
    ASSERT_EQ(WrapTextByWords(text, 200, canvas, maxH, total, false, t), 4);
    const int bold = (lsBold | lsCarry) * 256 + 14;
    // The third line's prefix has no "F", so its italic ends with it and the fourth line is plain.
    EXPECT_EQ(std::vector<int>(t.LineStyle, t.LineStyle + 4),
              (std::vector<int>{bold, bold, lsItalic * 256, 0}));
    // Starts lie behind the prefixes: the first takes 8 characters, so "one" begins at 9; the one
    // at 17 to 19 puts "three" at 20.
    EXPECT_EQ(std::vector<int>(t.LineStart, t.LineStart + 4), (std::vector<int>{9, 13, 20, 26}));
    EXPECT_EQ(std::vector<int>(t.LineLen, t.LineLen + 4), (std::vector<int>{3, 3, 5, 4}));
    // 14 points bold: 2 * 14 + 2; the others 16.
    EXPECT_EQ(maxH, 30);
    EXPECT_EQ(total, 30 + 30 + 16 + 16);
    EXPECT_EQ(canvas.Font(), before);
}

TEST(WrapText, LinesAreMeasuredInTheirOwnFont) {
    RecordingCanvas canvas;
    canvas.BoldExtra = 10;
    WrapLineTable t{};
    int maxH = 0, total = 0;
    // Bold characters are 20 pixels wide: four of them fill 80.
    ASSERT_EQ(WrapTextByChars("\x01\xC6\x01"
                              "abcdef",
                              80, canvas, maxH, total, false, t),
              2);
    // The fourth character reaches 80 and moves on. Measured in the plain font, all six would take
    // 60 and fit in one line.
    EXPECT_EQ(t.LineLen[0], 3);
}

TEST(FitTextToLine, AcceptsOrRefusesByMode) {
    struct Case {
        const char* Name;
        std::string Text;
        int Width;
        uint8_t Mode;
        int Result;
        // The length stops before the character that reaches the width, even in an accepted text:
        // "abc" at 30 is accepted with 2.
        Line Line0;
    } cases[] = {
        {"exactly as wide is accepted", "abc", 30, 1, 1, {1, 2}},
        {"narrower is accepted", "ab", 30, 1, 1, {1, 2}},
        {"mode 1 refuses wider", "abcd", 25, 1, -1, {1, 2}},
        {"mode 0 accepts wider", "abcd", 25, 0, 1, {1, 2}},
        {"mode 2 refuses wider without a comma", "abcd", 25, 2, -1, {1, 2}},
        {"mode 2 accepts a comma before the cut", "a,bcd", 25, 2, 1, {1, 2}},
        {"mode 2 accepts a comma at the cut", "ab,cd", 25, 2, 1, {1, 2}},
        {"a leading '#' is skipped and the next ends the line", "#ab#cd", 100, 1, 1, {2, 2}},
        {"0x03 ends the line",
         "ab\x03"
         "cd",
         100,
         1,
         1,
         {1, 2}},
    };
    for (const Case& c : cases) {
        RecordingCanvas canvas;
        WrapLineTable t{};
        int maxH = 0, total = 0;
        EXPECT_EQ(FitTextToLine(c.Text, c.Width, canvas, maxH, total, true, c.Mode, t), c.Result) << c.Name;
        EXPECT_EQ(Line(t.LineStart[0], t.LineLen[0]), c.Line0) << c.Name;
        // Line and height are filled in for a refused text as well.
        EXPECT_EQ(total, 16) << c.Name;
    }
}

TEST(FitTextToLine, EmptyTextTouchesNothing) {
    RecordingCanvas canvas;
    WrapLineTable t{};
    t.LineStart[0] = -7;
    int maxH = 77, total = 77;
    // Unlike the wrapping functions, which set the heights to 0 for an empty text, this one leaves
    // them as they were.
    EXPECT_EQ(FitTextToLine("", 100, canvas, maxH, total, false, 1, t), 1);
    EXPECT_EQ(maxH, 77);
    EXPECT_EQ(total, 77);
    EXPECT_EQ(t.LineStart[0], -7);
}
