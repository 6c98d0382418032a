/*
 * Checks how the grid turns a record's field into a cell: the text and kind it derives, what it
 * hands to the TabOnOutRk handler, and how it lays out what comes back. The handler gets text,
 * kind, mode, picture word and alignment by reference and may change them before the layout. It
 * returns -1 to let the grid lay out the text, or a height of its own to replace that. Some cases
 * watch the measuring done while the grid opens; others call OutRk directly, where a height of 0
 * measures and another draws. Records and row formats come from CellGrid.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "CellGrid.h"

namespace {

// What TabOnOutRk was handed for one cell.
struct OutCall {
    int Col;
    int Row;
    // Held by value, so the entry keeps the text as it was at the call.
    std::string Buffer;
    TypeField Kind;
    TypeOut Mode;
    // 0 while measuring, otherwise the row height to draw in.
    int h;
    TRect Rect;
    uint8_t Hor;
};

// The grid's owner records what each cell hands it and leaves the text as it is.
void RecordOutCalls(CellGrid& g, std::vector<OutCall>& calls) {
    // The handler keeps a reference to calls, so the vector must outlive the grid's last measuring
    // or drawing. It has to be installed before Open to see the measuring calls.
    g.Grid.TabOnOutRk = [&calls](TObject*, int Col, int Row, std::string& Buffer, TypeField& Kind,
                                 TypeOut& Mode, u_dwPic*, TZCell*, int h, TRect tr, ICanvas*, int&,
                                 uint8_t& Hor) {
        calls.push_back({Col, Row, Buffer, Kind, Mode, h, tr, Hor});
        // -1 leaves the layout to the grid; 0 or more would be taken as the cell's height and the
        // text skipped.
        return -1;
    };
}

// One column per field of the structure, each in its own test: the grid's text and kind for it.
TEST(GridCellValue, TextAndKindByFieldType) {
    struct Case {
        int Field;
        uint8_t Mode;
        int Decimals;
        uint16_t Elem;
        std::string Text;
        TypeField Kind;
    };
    // Elements count from 0, so Elem 1 of the array is "б". The two 2Lang modes show the first
    // element, "а", whether Elem is 1 or 2. Elem 5 lies past the three elements and gives an empty
    // text, though the kind stays ASTRING. Reals get a comma and as many decimals as the entry
    // asks for: 1.5 with two is "1,50", 2.125 with one is "2,1".
    const Case cases[] = {
        {cfStr, OneLine, 0, 0, "Текст", ASTRING},
        {cfChar, OneLine, 0, 0, "Z", ACBYTE},
        {cfByte, OneLine, 0, 0, "200", ABYTE},
        {cfWord, OneLine, 0, 0, "60000", AWORD},
        {cfInteger, OneLine, 0, 0, "-5", ADWORD},
        {cfLongint, OneLine, 0, 0, "123456", AInt},
        {cfSingle, OneLine, 2, 0, "1,50", AFLOAT},
        {cfDouble, OneLine, 3, 0, "2,125", ADOUBLE},
        {cfDouble, OneLine, 1, 0, "2,1", ADOUBLE},
        {cfDate, OneLine, 0, 0, "07.03.2024", ADATE},
        {cfRaw4, OneLine, 0, 0, "", APoint},
        {cfStr8A, OneLine, 0, 0, "42", ACDWORD},
        {cfStr8B, OneLine, 0, 0, "3,14", ACDOUBLE},
        {cfArray, MultiLineWord, 0, 1, "б", ASTRING},
        {cfArray, MultiLineWord2Lang, 0, 2, "а", ASTRING},
        {cfArray, OneLine2Lang, 0, 1, "а", ASTRING},
        {cfArray, OneLine, 0, 5, "", ASTRING},
        {cfRaw8, OneLine, 0, 0, "", NEmpty},
        {cfChar35, OneLine, 0, 0, "", ACBYTE},
    };
    for (const Case& c : cases) {
        // A new grid for each case: CellGrid sets the globals StructDict and BoibFile, and its
        // destruction clears them, so two grids alive at once would pull them from under each
        // other.
        CellGrid g(1, [&](const DictBlocks& b) {
            return std::vector<std::vector<RowFmt>>{{FieldColumn(b, c.Field, c.Mode, c.Decimals, c.Elem)}};
        });
        // Records must be filled before Open, which reads them one after another to build the
        // index.
        g.Records = {PackCell({})};
        std::vector<OutCall> calls;
        RecordOutCalls(g, calls);
        g.Open();
        ASSERT_EQ(calls.size(), 1u) << c.Field << ": one measuring call";
        EXPECT_EQ(calls[0].Buffer, c.Text) << c.Field;
        EXPECT_EQ(calls[0].Kind, c.Kind) << c.Field;
        EXPECT_EQ(calls[0].Mode, c.Mode) << c.Field;
        EXPECT_EQ(calls[0].h, 0) << c.Field;
        EXPECT_EQ(calls[0].Rect.Left, g.Column(0).Inner.Left) << c.Field;
        EXPECT_EQ(calls[0].Rect.Right, g.Column(0).Inner.Right) << c.Field;
        EXPECT_EQ(calls[0].Rect.Bottom - calls[0].Rect.Top, 2) << c.Field << ": only the width matters";
    }
}

TEST(GridCellValue, ShortRecordShowsItsMissingFieldsEmpty) {
    CellGrid g(3, [](const DictBlocks& b) {
        return std::vector<std::vector<RowFmt>>{
            {FieldColumn(b, cfStr), FieldColumn(b, cfChar), FieldColumn(b, cfStr8B)}};
    });
    // The text field and its length only: the character and everything after it are missing.
    g.Records = {PackCell({}, 0, 2 + 5)};
    // The handler is called for the missing fields too, so the columns keep their places and three
    // texts arrive, not one.
    std::vector<std::string> texts;
    g.Grid.TabOnOutRk = [&](TObject*, int, int, std::string& Buffer, TypeField&, TypeOut&, u_dwPic*, TZCell*,
                            int, TRect, ICanvas*, int&, uint8_t&) {
        texts.push_back(Buffer);
        return -1;
    };
    g.Open();
    EXPECT_EQ(texts, (std::vector<std::string>{"Текст", "", ""}));
}

TEST(GridCellValue, SpecialColumns) {
    struct Case {
        uint16_t FieldNo;
        int Decimals;
        int VisNo;
        std::string Text;
        TypeField Kind;
        int Max;
        int Total;
    };
    // For the line number, Decimals is the width to pad to with blanks: 7 in three places is "
    // 7", while 1234 is wider and stays whole. A width of 1000000 is limited to 255 characters,
    // 254 blanks and the digit. The empty column still claims a height of 16, but a handler's
    // column left without text claims none.
    const Case cases[] = {
        {kColLineNo, 3, 7, "  7", ANpp, 20, 20},
        {kColLineNo, 3, 1234, "1234", ANpp, 20, 20},
        {kColLineNo, 0, 7, "7", ANpp, 20, 20},
        {kColLineNo, 1000000, 7, std::string(254, ' ') + "7", ANpp, 20, 20},
        {kColEmpty, 0, 1, "", Empty, 16, 16},
        {kColHandlerText, 0, 1, "", NEmpty, 0, 0},
    };
    for (const Case& c : cases) {
        CellGrid g(1, [&](const DictBlocks&) {
            return std::vector<std::vector<RowFmt>>{{{c.FieldNo, 0, 0, 0, c.Decimals}}};
        });
        g.Open();
        std::string seen;
        TypeField kind = Empty;
        g.Grid.TabOnOutRk = [&](TObject*, int, int, std::string& Buffer, TypeField& Kind, TypeOut&, u_dwPic*,
                                TZCell*, int, TRect, ICanvas*, int&, uint8_t&) {
            seen = Buffer;
            kind = Kind;
            return -1;
        };
        // No record stands behind this line. The line number comes from VisNo alone, and the
        // special columns read no field, so a zeroed reference is enough.
        TZTabIndex item{};
        item.VisNo = c.VisNo;
        S_FieldRef ref{};
        // Starting at -1 shows that OutRk itself wrote the zeros expected for a handler's column
        // without text.
        int maxLine = -1, total = -1;
        g.Grid.OutRk(0, 0, ref, g.Grid.RowFormats()[0][0], maxLine, total, 0, &item, 0);
        EXPECT_EQ(seen, c.Text) << c.FieldNo << " " << c.VisNo;
        EXPECT_EQ(kind, c.Kind) << c.FieldNo;
        EXPECT_EQ(maxLine, c.Max) << c.FieldNo;
        EXPECT_EQ(total, c.Total) << c.FieldNo;
    }
}

// A grid of one column over one record of every value, the column's entry chosen by the test.
struct OneCell : CellGrid {
    explicit OneCell(int field, uint8_t mode = OneLine)
        : CellGrid(1, [field, mode](const DictBlocks& b) {
              return std::vector<std::vector<RowFmt>>{{FieldColumn(b, field, mode)}};
          }) {
        // The record has to be in place before Open, which indexes and measures it.
        Records = {PackCell({})};
        Open();
        // Drops whatever opening left on the canvas, so a test sees only its own calls.
        Host.Canvas.Log.clear();
        Host.Canvas.Texts.clear();
    }
    // Draws the cell in a row 60 pixels high at the top of the data area.
    std::vector<RecordingCanvas::TextCall> Draw(int* maxLine = nullptr, int* total = nullptr) {
        S_FieldRef ref{};
        int32_t offsets[kMaxRowFields];
        ref.StructNo = kCellStruct;
        ref.Rec = Grid.LineRec();
        // The record must be read before its offsets are worked out: its counted strings vary in
        // length, so where a field starts depends on the data before it.
        Grid.ReadLineRec(0, Grid.LineRec(), rOutScreen);
        StructDict->FieldOffsets(kCellStruct, *Grid.LineRec(), offsets);
        // ref only points at the local array and is good for this one call.
        ref.FieldOffs = offsets;
        int m = 0, t = 0;
        Grid.OutRk(0, 60, ref, Grid.RowFormats()[0][0], m, t, 0, Grid.GetTabIndex(0, false), 0);
        if (maxLine) *maxLine = m;
        if (total) *total = t;
        // Returns a copy of everything drawn since the last clear. Drawing twice without clearing
        // Texts puts the older texts in front.
        return Host.Canvas.Texts;
    }
    // The same preparation as Draw, but with a height of 0, so nothing is drawn and only the total
    // height comes back.
    int Measure() {
        S_FieldRef ref{};
        int32_t offsets[kMaxRowFields];
        ref.StructNo = kCellStruct;
        ref.Rec = Grid.LineRec();
        Grid.ReadLineRec(0, Grid.LineRec(), rOutScreen);
        StructDict->FieldOffsets(kCellStruct, *Grid.LineRec(), offsets);
        ref.FieldOffs = offsets;
        int m = 0, t = 0;
        Grid.OutRk(0, 0, ref, Grid.RowFormats()[0][0], m, t, 0, Grid.GetTabIndex(0, false), 0);
        return t;
    }
};

TEST(GridCellValue, TheHandlersKindChoosesTheFitMode) {
    OneCell g(cfLongint);
    g.SetColumnWidth(0, 45);
    EXPECT_EQ(g.Draw()[0].Text, "***") << "an integer that does not fit";
    // Without this the "***" of the first drawing would still be at index 0.
    g.Host.Canvas.Texts.clear();
    g.Grid.TabOnOutRk = [](TObject*, int, int, std::string&, TypeField& Kind, TypeOut&, u_dwPic*, TZCell*,
                           int, TRect, ICanvas*, int&, uint8_t&) {
        // The grid picks the fit mode from the kind after the handler returns. As ADWORD or AInt
        // the number is shown whole or as stars; as ASTRING its first four characters remain.
        Kind = ASTRING;
        return -1;
    };
    EXPECT_EQ(g.Draw()[0].Text, "1234") << "as a text it is cut";
}

TEST(GridCellValue, TheHandlersTextModeAndAlignmentAreUsed) {
    OneCell g(kColHandlerText);
    g.Grid.TabOnOutRk = [](TObject*, int, int, std::string& Buffer, TypeField&, TypeOut& Mode, u_dwPic*,
                           TZCell*, int, TRect, ICanvas*, int&, uint8_t& Hor) {
        Buffer = "ліво#право";
        // The column was set up as OneLine, so two lines can only come from the mode written here.
        Mode = MultiLineWord;
        Hor = 2;
        return -1;
    };
    int maxLine = 0, total = 0;
    const auto texts = g.Draw(&maxLine, &total);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[1].Text, "право");
    // Five characters of 10 pixels end at the column's inner right edge, as alignment 2 asks.
    EXPECT_EQ(texts[1].X, g.Column(0).Inner.Right - 50);
    EXPECT_EQ(total, 2 * maxLine);
}

TEST(GridCellValue, AHandlerThatDrawsGivesTheHeight) {
    OneCell g(cfStr);
    // -1 is no line count, so the 1 expected below must have come from the grid.
    int ks = -1;
    g.Grid.TabOnOutRk = [&](TObject*, int, int, std::string&, TypeField&, TypeOut&, u_dwPic*, TZCell*, int,
                            TRect, ICanvas*, int& k, uint8_t&) {
        ks = k;
        return 0;
    };
    int maxLine = -1, total = -1;
    EXPECT_TRUE(g.Draw(&maxLine, &total).empty());
    EXPECT_EQ(maxLine, 0);
    EXPECT_EQ(total, 0);
    EXPECT_EQ(g.Grid.WrapCount(), 1);
    EXPECT_EQ(ks, 1) << "ks is the line count the previous layout left";
    g.Grid.TabOnOutRk = [](TObject*, int, int, std::string&, TypeField&, TypeOut&, u_dwPic*, TZCell*, int,
                           TRect, ICanvas*, int&, uint8_t&) { return 37; };
    // A height returned by the handler becomes the measured total as it is, whatever the text
    // would have needed.
    EXPECT_EQ(g.Measure(), 37);
}

TEST(GridCellValue, ThePictureWordIndentsOrPlacesAPicture) {
    struct Case {
        const char* Name;
        u_dwPic Pic;
        int FontSize;
        int Measured;
        int TextX;         // relative to the column's inner left; -1: right-aligned text's right edge
        std::string Image; // "" = none; else "list x,y index" relative to the cell's left and row top
    };
    // Flag 0x10 makes the first number a plain indent, and 0x04 moves indent or picture to the
    // right side. A picture takes 18 pixels, 16 and a margin of 1 on either side, so it raises a
    // 12-pixel line of font size 6 to 18. An indent of 4 before it puts the picture at 4 + 1 = 5
    // and the text at 4 + 18 = 22. With 0x08 the picture goes below the text: after a line of 16
    // it stands at 17, and the cell grows by 21.
    const Case cases[] = {
        {"an indent of 5", {5, 0x10, 0}, 10, 20, 5, ""},
        {"an indent of 5 at the right", {5, 0x14, 0}, 10, 20, -5, ""},
        {"a picture left of one low line", {3, 0, 0}, 6, 18, 18, "16 1,1 3"},
        {"a picture left after an indent", {3, 0, 4}, 6, 18, 22, "16 5,1 3"},
        {"a picture at the right", {3, 0x04, 0}, 6, 18, 0, "16 R,1 3"},
        {"a position picture under the text", {2, 0x08, 0}, 8, 16 + 21, 0, "pos 1,17 3"},
    };
    for (const Case& c : cases) {
        OneCell g(c.TextX < 0 ? int{kColHandlerText} : int{cfStr});
        // Set after Open, so the heights found while opening do not count; Measure and Draw below
        // use the new size.
        g.Column(0).FontSize = c.FontSize;
        g.Grid.TabOnOutRk = [&](TObject*, int, int, std::string& Buffer, TypeField&, TypeOut&, u_dwPic* udw,
                                TZCell*, int, TRect, ICanvas*, int&, uint8_t& Hor) {
            *udw = c.Pic;
            if (c.TextX < 0) {
                Buffer = "ab";
                Hor = 2;
            }
            return -1;
        };
        EXPECT_EQ(g.Measure(), c.Measured) << c.Name;
        // Only the log is cleared. Texts needs no clearing, as measuring draws no text, and the
        // check for exactly one text relies on that.
        g.Host.Canvas.Log.clear();
        const auto texts = g.Draw();
        const TRect inner = g.Column(0).Inner;
        ASSERT_EQ(texts.size(), 1u) << c.Name;
        // "ab" is 20 pixels wide, so its right edge is X + 20.
        if (c.TextX < 0)
            EXPECT_EQ(texts[0].X + 20, inner.Right + c.TextX) << c.Name;
        else
            EXPECT_EQ(texts[0].X, inner.Left + c.TextX) << c.Name;
        std::vector<std::string> images;
        // rfind with position 0 tests for a prefix; the log also holds calls other than images.
        for (const std::string& line : g.Host.Canvas.Log)
            if (line.rfind("Image ", 0) == 0) images.push_back(line);
        if (c.Image.empty()) {
            EXPECT_TRUE(images.empty()) << c.Name;
            continue;
        }
        ASSERT_EQ(images.size(), 1u) << c.Name;
        const int top = g.Grid.DataRect().Top + g.Grid.RowTops()[0];
        // Turns the short form into the log's wording. In "16 5,1 3" the list name ends at the
        // first blank, 5 is the distance from the inner left edge and 1 the distance from the
        // row's top. The result reads "Image 16 x,y 3 1" with absolute positions.
        std::string expected = c.Image;
        const size_t x = expected.find(' ') + 1;
        const size_t comma = expected.find(',');
        // The search starts at the comma, because the first blank is the one behind the list name.
        const size_t space = expected.find(' ', comma);
        const std::string xs = expected.substr(x, comma - x);
        // R stands for the right side: the 18-pixel strip ends at the inner right edge, and the
        // picture starts one pixel into it.
        const int px = xs == "R" ? inner.Right - 18 + 1 : inner.Left + std::stoi(xs);
        const int py = top + std::stoi(expected.substr(comma + 1, space - comma - 1));
        expected = "Image " + expected.substr(0, x) + std::to_string(px) + "," + std::to_string(py) +
                   expected.substr(space) + " 1";
        EXPECT_EQ(images[0], expected) << c.Name;
    }
}

TEST(GridCellValue, APictureStandsByTheTextBlock) {
    struct Case {
        uint8_t Flags;
        int Offset;
    };
    // Two 20-pixel lines: a block of 40 beside an 18-pixel picture.
    const Case cases[] = {{0, 1}, {0x01, (40 - 18) / 2}, {0x02, 40 - 18}, {0x03, (40 - 18) / 2}};
    // The low two flag bits place the picture vertically: 0 at the top with its margin of 1, 1 in
    // the middle at 11, 2 at the bottom at 22. 3 gives the middle as well.
    for (const Case& c : cases) {
        OneCell g(kColHandlerText);
        g.Grid.TabOnOutRk = [&](TObject*, int, int, std::string& Buffer, TypeField&, TypeOut& Mode,
                                u_dwPic* udw, TZCell*, int, TRect, ICanvas*, int&, uint8_t&) {
            Buffer = "один#два";
            Mode = MultiLineWord;
            *udw = {9, c.Flags, 0};
            return -1;
        };
        g.Draw();
        const int top = g.Grid.DataRect().Top + g.Grid.RowTops()[0];
        const std::string want = "Image 16 " + std::to_string(g.Column(0).Inner.Left + 1) + "," +
                                 std::to_string(top + c.Offset) + " 9 1";
        EXPECT_NE(std::find(g.Host.Canvas.Log.begin(), g.Host.Canvas.Log.end(), want),
                  g.Host.Canvas.Log.end())
            << int(c.Flags);
    }
}

TEST(GridCellValue, AFontSizeOutOfRangeIsClamped) {
    OneCell g(cfStr);
    // Lines are twice the font size high, so the limits of 255 and 1 show up as heights of 510 and
    // 2.
    g.Column(0).FontSize = 100000;
    EXPECT_EQ(g.Measure(), 2 * 255);
    EXPECT_EQ(g.Host.Canvas.Font().Size(), 255);
    g.Column(0).FontSize = -3;
    EXPECT_EQ(g.Measure(), 2 * 1);
}

} // namespace

namespace {

// A damaged description's decimals at either end of their range: the lowest has no magnitude of its
// own in an int and counts as the highest.
TEST(GridCellValue, DecimalsAtTheEndsOfTheirRangeGiveOneText) {
    std::vector<std::string> texts;
    for (int decimals : {INT_MAX, INT_MIN}) {
        CellGrid g(1, [&](const DictBlocks& b) {
            return std::vector<std::vector<RowFmt>>{{FieldColumn(b, cfDouble, OneLine, decimals)}};
        });
        g.Records = {PackCell({})};
        std::vector<OutCall> calls;
        RecordOutCalls(g, calls);
        g.Open();
        ASSERT_EQ(calls.size(), 1u) << decimals;
        texts.push_back(calls[0].Buffer);
    }
    // Only equality is checked; how many decimals the limit allows is left open here.
    EXPECT_EQ(texts[1], texts[0]);
}

// A description whose entry disagrees with the dictionary or the record reads nothing it should not.
TEST(GridCellValue, EntriesThatNameNoValueShowNothing) {
    struct Case {
        const char* Name;
        uint16_t FieldNo;
        int DescField; // the field whose descriptor DescOfs names; -1: past the descriptor block
        std::string Text;
        TypeField Kind;
    };
    // The kind follows the descriptor and the value follows the field number, so the two can
    // disagree. A double's descriptor over the one-byte field keeps the kind ADOUBLE but finds too
    // few bytes and shows nothing. Field 40 of a structure of 15 keeps ABYTE, also without text.
    // With no usable descriptor the kind is NEmpty.
    const Case cases[] = {
        {"a real's type over a one-byte field", cfByte, cfDouble, "", ADOUBLE},
        {"a descriptor outside the block", cfByte, -1, "", NEmpty},
        {"a field number past the structure", 40, cfByte, "", ABYTE},
    };
    for (const Case& c : cases) {
        CellGrid g(1, [&](const DictBlocks& b) {
            // -1 is no field to look up, so field 0 fills the entry first and its descriptor
            // offset is replaced below.
            RowFmt e = FieldColumn(b, c.DescField < 0 ? 0 : c.DescField);
            // Set apart from the descriptor, which is how the entry comes to disagree with the
            // dictionary.
            e.FieldNo = c.FieldNo;
            if (c.DescField < 0) e.DescOfs = 0xFFF0;
            return std::vector<std::vector<RowFmt>>{{e}};
        });
        g.Records = {PackCell({})};
        std::vector<OutCall> calls;
        RecordOutCalls(g, calls);
        g.Open();
        ASSERT_EQ(calls.size(), 1u) << c.Name;
        EXPECT_EQ(calls[0].Buffer, c.Text) << c.Name;
        EXPECT_EQ(calls[0].Kind, c.Kind) << c.Name;
    }
}

TEST(GridCellValue, AKindWithoutARowFormatHasNoCells) {
    CellGrid g(1,
               [](const DictBlocks& b) { return std::vector<std::vector<RowFmt>>{{FieldColumn(b, cfStr)}}; });
    // Only kind 0 has a row format. 5 lies past the end of that list and -3 before its start, so
    // both sides of the range are covered.
    g.Records = {PackCell({}, 5), PackCell({}, -3)};
    int calls = 0;
    g.Grid.TabOnOutRk = [&](TObject*, int, int, std::string&, TypeField&, TypeOut&, u_dwPic*, TZCell*, int,
                            TRect, ICanvas*, int&, uint8_t&) {
        ++calls;
        return -1;
    };
    g.Open();
    EXPECT_EQ(calls, 0);
    // A line without cells still gets a height of 16, the same as the empty column, so it keeps a
    // place in the grid.
    EXPECT_EQ(int{g.Grid.GetTabIndex(0, false)->RowHeight}, 16);
    EXPECT_EQ(int{g.Grid.GetTabIndex(1, false)->LineHeight}, 16);
    // Painting looks the row format up again by the record's kind, so it is checked apart from
    // opening.
    g.Grid.Paint();
    EXPECT_EQ(calls, 0);
}

} // namespace
