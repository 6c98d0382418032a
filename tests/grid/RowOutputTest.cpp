/*
 * Checks what the grid draws for its data rows and for the totals band beneath them. A test fills
 * a RowGrid, opens it, puts page, cursor and colours in place, then calls a refresh, OutLine or
 * OutItog and reads the outcome from the recording canvas, the index items and the data rectangle.
 * Opening comes first because it measures the lines into their items. Where drawing is checked,
 * the canvas is cleared just before it, or the lookups would find what earlier painting left. The
 * totals band gets its height in WMSize, so setting the handler and the line count is not enough.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RowGrid.h"
#include "TableCorePeer.h"

namespace {

TEST(GridRowOutput, RowsAreMeasuredOnceIntoTheirIndexItems) {
    RowGrid g({"один", "а#б#в", "-", "x"});
    int measured = 0;
    // A call with height 0 asks for a cell's size and one with a real height draws it, so counting
    // the zeros counts measurements alone.
    g.Grid.TabOnOutRk = [&](TObject*, int, int, std::string&, TypeField&, TypeOut&, u_dwPic*, TZCell*, int h,
                            TRect, ICanvas*, int&, uint8_t&) {
        if (h == 0) ++measured;
        return -1;
    };
    g.Open();
    struct Expect {
        int Line;
        int Row;
        int LineH;
    };
    // A text line is 20 pixels; a row of empty cells 16 by 16.
    const Expect e[] = {{0, 20, 20}, {1, 60, 20}, {2, 16, 16}, {3, 20, 20}};
    for (const Expect& x : e) {
        EXPECT_EQ(int{g.Item(x.Line).RowHeight}, x.Row) << x.Line;
        EXPECT_EQ(int{g.Item(x.Line).LineHeight}, x.LineH) << x.Line;
    }
    EXPECT_EQ(measured, 2 + 2 + 1 + 2) << "every cell of every line measured once";
    // Opening has read records already, so the repaint's own reads are taken as a difference: one
    // for each of the four rows.
    const int reads = g.Reads;
    measured = 0;
    g.Grid.Refresh(rfRepaint, 0, true);
    EXPECT_EQ(measured, 0) << "a second showing measures nothing";
    EXPECT_EQ(g.Reads - reads, 4) << "the rows' records are read to draw them";
    g.Grid.Refresh(rfRemeasure, 0, true);
    EXPECT_EQ(measured, 7) << "mode 4 measures the rows anew";
}

TEST(GridRowOutput, ColoursByCurrentMarkedAndSelected) {
    constexpr TColor T1 = 0x11, T2 = 0x22, T3 = 0x33, T4 = 0x44;
    constexpr TColor B8 = 0x808, B10 = 0x1010, BL = 0x1111, BC = 0x1212;
    // RowText and RowBack are expected in the first column and over the row's band, CellText and
    // CellBack in column 1, where the cursor stands. Slot is the row drawn; the cursor is on row 1
    // in each case.
    struct Case {
        const char* Name;
        bool TabType;
        bool Marked;
        bool Select;
        int Slot;
        TColor RowText, RowBack, CellText, CellBack;
        bool Highlight = true;
        bool NewRecord = false;
    };
    // The colours go up in steps: T1 on B8 for a plain row, T3 on B10 for a marked or selected
    // one, T2 on BL for the current one, T4 on BC for current and marked together. In cell mode
    // the current row takes the step below its cell, so a marked current row is T2 on BL with its
    // cell T4 on BC. Whole-line mode gives the row the cell's colours.
    const Case cases[] = {
        {"current row, cell mode", false, false, false, 1, T1, B8, T2, BL},
        {"current row, whole-line mode", true, false, false, 1, T2, BL, T2, BL},
        {"current marked row, cell mode", false, true, false, 1, T2, BL, T4, BC},
        {"current marked row, whole-line mode", true, true, false, 1, T4, BC, T4, BC},
        {"current row while selecting", false, false, true, 1, T2, BL, T4, BC},
        {"another marked row", false, true, false, 2, T3, B10, T3, B10},
        {"another row", false, false, false, 2, T1, B8, T1, B8},
        {"another row within the selection", false, false, true, 2, T3, B10, T3, B10},
        {"another row outside the selection", false, false, true, 0, T1, B8, T1, B8},
        {"current row without highlight", false, false, false, 1, T1, B8, T1, B8, false},
        {"current row on the new-record line", false, false, false, 1, T1, B8, T1, B8, true, true},
    };
    for (const Case& c : cases) {
        RowGrid g({"один", "два", "три"});
        g.Open();
        // Peer: a palette of the test's own, each colour told apart where it is drawn.
        TZTableCorePeer::SetColour(g.Grid, 1, T1);
        TZTableCorePeer::SetColour(g.Grid, 2, T2);
        TZTableCorePeer::SetColour(g.Grid, 3, T3);
        TZTableCorePeer::SetColour(g.Grid, 4, T4);
        TZTableCorePeer::SetColour(g.Grid, 8, B8);
        TZTableCorePeer::SetColour(g.Grid, 10, B10);
        TZTableCorePeer::SetActiveColours(g.Grid, BL, BC);
        g.Grid.TabType = c.TabType;
        // Peer: a selection from line 2 running (or not) while the cursor stands on row 1.
        TZTableCorePeer::SetSelect(g.Grid, c.Select);
        // With the cursor on row 1 the range is rows 1 to 2, which puts slot 2 inside it and slot
        // 0 outside. The anchor counts only while a selection runs: slot 2 is plain in the case
        // without one.
        TZTableCorePeer::SetSelectAnchor(g.Grid, 2);
        // Peer: cursor, new-record line and row tops set as painting leaves them, then one row drawn.
        TZTableCorePeer::Page(g.Grid).SelectRow(1);
        g.Grid.SetCurColumn(1);
        // Peer: a row drawn with the highlight off, as under the new-record band.
        TZTableCorePeer::SetHighlight(g.Grid, c.Highlight);
        if (c.NewRecord) TZTableCorePeer::Page(g.Grid).EnterNewRecord();
        // OutLine draws at the stored row top, and RowBand reads the same value, so both agree on
        // the rectangle to look for.
        TZTableCorePeer::Page(g.Grid).SetRowTop(c.Slot, 20 * c.Slot);
        // Peer: a line marked where it stands, with no cursor moved over it.
        if (c.Marked) TZTableCorePeer::Index(g.Grid).Mark(c.Slot, true);
        // ColourOfText returns the first match, which would be the text painted by Open in the old
        // palette.
        g.ClearCanvas();
        ASSERT_TRUE(g.Grid.OutLine(c.Slot, &g.Item(c.Slot))) << c.Name;
        EXPECT_EQ(g.BrushOfFill(g.RowBand(c.Slot, 20)), c.RowBack) << c.Name;
        const char* text = c.Slot == 0 ? "один" : c.Slot == 1 ? "два" : "три";
        EXPECT_EQ(g.ColourOfText(text), c.RowText) << c.Name;
        const TZCell& cell = g.Column(1);
        const int top = g.Grid.DataRect().Top + 20 * c.Slot;
        // The strip ends at the column's inner right edge while the row's band spans the whole
        // data area, so the two fills have different rectangles in the log.
        const TRect strip{cell.Inner.Left, top, cell.Inner.Right, top + 20};
        // Whole-line mode fills no strip of its own, hence -1; cell mode fills it even when its
        // colour equals the row's.
        EXPECT_EQ(g.BrushOfFill(strip), c.TabType ? -1 : c.CellBack)
            << c.Name << ": the current column's strip";
        EXPECT_EQ(g.ColourOfText("123456"), c.CellText) << c.Name;
    }
}

TEST(GridRowOutput, ARowThatDoesNotFitIsNotDrawn) {
    RowGrid g({"а#б#в"});
    g.Open();
    g.SetDataHeight(100);
    g.ClearCanvas();
    g.Grid.LayoutPage(0, false, false);
    ASSERT_TRUE(g.Grid.LastLineShown());
    // Peer: a row top as painting would leave it, for the one row drawn.
    TZTableCorePeer::Page(g.Grid).SetRowTop(0, 85);
    // Top 85 in a 100-pixel area leaves 15 pixels. The refusal also clears LastLineShown, as the
    // last line is no longer on the page.
    EXPECT_FALSE(g.Grid.OutLine(0, &g.Item(0))) << "its 20-pixel line needs more than 15 pixels";
    EXPECT_FALSE(g.Grid.LastLineShown());
    EXPECT_TRUE(g.Log().empty());
    TZTableCorePeer::Page(g.Grid).SetRowTop(0, 70);
    EXPECT_TRUE(g.Grid.OutLine(0, &g.Item(0))) << "its first line fits";
    // Top 70 leaves 30 pixels: the background fills them all, but the second text line would need
    // 40 and is left out.
    EXPECT_NE(g.BrushOfFill(g.RowBand(0, 30)), -1) << "cut at the bottom of the data area";
    ASSERT_EQ(g.Host.Canvas.Texts.size(), 2u) << "only the text line that fits wholly, and the number";
    EXPECT_EQ(g.Host.Canvas.Texts[0].Text, "а");
    EXPECT_EQ(g.Host.Canvas.Texts[1].Text, "123456");
}

TEST(GridRowOutput, ARowIsCutAtTheTotalsArea) {
    RowGrid g({"а#б#в#г"});
    g.Grid.TabOnOutRkItog = [](TObject*, int, std::string&, ICanvas*, TRect) { return 0; };
    g.Grid.CntLineItog = 2;
    g.Open();
    g.Grid.WMSize();
    // Two text lines of 20 pixels and 2 pixels more make 42.
    ASSERT_EQ(g.Grid.ItogHeight(), 2 * 20 + 2);
    // The data height is set after the sizing, because the band takes its pixels from the data
    // area.
    g.SetDataHeight(70);
    // Peer: a row top as painting would leave it, for the one row drawn.
    TZTableCorePeer::Page(g.Grid).SetRowTop(0, 0);
    g.ClearCanvas();
    EXPECT_TRUE(g.Grid.OutLine(0, &g.Item(0)));
    EXPECT_NE(g.BrushOfFill(g.RowBand(0, 70)), -1) << "an 80-pixel row drawn 70 high";
    // Three text lines end at 60 pixels and the fourth would end at 80, past the 70 available.
    EXPECT_EQ(g.Host.Canvas.Texts.size(), 3u + 1u) << "three text lines and the number";
}

TEST(GridTotals, TheBandShowsTheOwnersTexts) {
    struct Case {
        const char* Name;
        int Lines;
        int Result;
        std::string Text;
        std::vector<std::string> Shown;
    };
    // A result of -1 lets the grid draw the buffer in the cell, 0 says the handler has drawn it.
    // Two columns showing "a" and "b" give four texts; "c" would need 60 pixels of a 42-pixel
    // band. The 0-line band is 2 pixels high.
    const Case cases[] = {
        {"two lines of a three-line text", 2, -1, "a#b#c", {"a", "b", "a", "b"}},
        {"no line fits a band of 0 lines", 0, -1, "a#b#c", {}},
        {"the handler drew the cells", 2, 0, "a#b#c", {}},
        {"the buffer as the last data cell left it", 1, -1, "", {"123456", "123456"}},
    };
    for (const Case& c : cases) {
        RowGrid g({"текст"});
        std::vector<TRect> rects;
        g.Grid.TabOnOutRkItog = [&](TObject*, int, std::string& Buffer, ICanvas*, TRect tr) {
            if (!c.Text.empty()) Buffer = c.Text;
            rects.push_back(tr);
            return c.Result;
        };
        g.Grid.CntLineItog = c.Lines;
        g.Open();
        g.Grid.WMSize();
        const int band = c.Lines * 20 + 2;
        ASSERT_EQ(g.Grid.ItogHeight(), band) << c.Name;
        // Painting the rows leaves the last cell's "123456" in the buffer, which the case with no
        // text of its own then shows in both columns.
        g.Grid.Paint();
        g.ClearCanvas();
        // Drops the rectangles of earlier calls, so that the two left are one for each column of
        // this OutItog.
        rects.clear();
        g.Grid.OutItog();
        const TRect& d = g.Grid.DataRect();
        EXPECT_EQ(g.BrushOfFill({d.Left, d.Bottom, d.Right + 1, d.Bottom + band}), g.Grid.ColorTab()[8])
            << c.Name;
        ASSERT_EQ(rects.size(), 2u) << c.Name;
        EXPECT_EQ(rects[1],
                  (TRect{g.Column(1).Inner.Left, d.Bottom, g.Column(1).Inner.Right, d.Bottom + band}))
            << c.Name;
        std::vector<std::string> shown;
        for (const auto& t : g.Host.Canvas.Texts) shown.push_back(t.Text);
        EXPECT_EQ(shown, c.Shown) << c.Name;
    }
}

TEST(GridTotals, NoHandlerNoBand) {
    RowGrid g({"текст"});
    g.Grid.CntLineItog = 3;
    g.Open();
    g.Grid.WMSize();
    // A line count alone reserves no room.
    EXPECT_EQ(g.Grid.ItogHeight(), 0);
    EXPECT_EQ(g.Grid.DataRect().Bottom, g.Column(0).Inner.Bottom) << "the rows reach the columns' bottom";
}

// Removing the handler takes the band away at the next sizing: the rows reach the columns' bottom again.
TEST(GridTotals, TheBandGoesWithItsHandler) {
    RowGrid g({"текст"});
    g.Grid.TabOnOutRkItog = [](TObject*, int, std::string&, ICanvas*, TRect) { return -1; };
    g.Grid.CntLineItog = 2;
    g.Open();
    g.Grid.WMSize();
    ASSERT_EQ(g.Grid.ItogHeight(), 2 * 20 + 2);
    g.Grid.TabOnOutRkItog = nullptr;
    // The control's size changes here, so the band's removal is seen at a real resize.
    g.Host.Height += 10;
    g.Grid.WMSize();
    EXPECT_EQ(g.Grid.ItogHeight(), 0);
    EXPECT_EQ(g.Grid.DataRect().Bottom, g.Column(0).Inner.Bottom);
}

// The first sizing after opening keeps the control's size: the band still takes its place under the
// rows, inside the control.
TEST(GridTotals, TheBandTakesItsPlaceAtASizingOfTheSameSize) {
    RowGrid g({"текст"});
    g.Grid.TabOnOutRkItog = [](TObject*, int, std::string&, ICanvas*, TRect) { return -1; };
    g.Grid.CntLineItog = 2;
    g.Open();
    // Both measures are taken before the sizing, when the rows still reach the columns' bottom;
    // afterwards each must be smaller by the band's 42 pixels.
    const int columnBottom = g.Column(0).Inner.Bottom;
    const int dataHeight = g.Grid.DataHeight();
    g.Grid.WMSize();
    ASSERT_EQ(g.Grid.ItogHeight(), 2 * 20 + 2);
    EXPECT_EQ(g.Grid.DataRect().Bottom, columnBottom - g.Grid.ItogHeight());
    EXPECT_EQ(g.Grid.DataHeight(), dataHeight - g.Grid.ItogHeight());
    EXPECT_LE(g.Grid.DataRect().Bottom + g.Grid.ItogHeight(), g.Host.Height);
}

} // namespace
