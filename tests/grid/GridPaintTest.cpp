/*
 * Checks what the grid paints through the log its test canvas keeps of each drawing call. A test
 * lays out or changes a grid, paints it, then looks for the exact text of a line or for the brush
 * of a filled rectangle, with coordinates worked out from the grid's own rectangles. Since the log
 * only grows, it is cleared wherever an earlier paint could satisfy or spoil a later check.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BoibTestScreens.h"
#include "RowGrid.h"
#include "TableCorePeer.h"

namespace {

// Three one-line lines on a page 100 pixels high.
struct ThreeRows : RowGrid {
    ThreeRows() : RowGrid(OneLineTexts(3)) {
        Open();
        SetDataHeight(100);
        Grid.LayoutPage(0, false, false);
        // Opening and laying out may draw too; clearing last leaves the log to what the test
        // itself paints, which the checks for an empty log depend on.
        ClearCanvas();
    }
    std::string HorizontalAt(int y) const {
        const TRect& d = Grid.DataRect();
        return "Line " + std::to_string(d.Left) + "," + std::to_string(d.Top + y) + " " +
               std::to_string(d.Right) + "," + std::to_string(d.Top + y);
    }
};

// The header cell of the last header double click carries a 9 by 9 up-arrow in its top-left corner,
// drawn only while the grid has a handler for header double clicks.
TEST(GridPaint, TheMarkedHeaderCellShowsAnUpArrow) {
    BoibFixture boib;
    TestGrid g;
    g.Grid.LoadScreen(kScreenTwoLevel);
    TZCell& cell = *g.Grid.ShapCells()[2];
    cell.Flags |= zcf_Marked;
    // Repaints the header from an empty log and keeps the frame controls alone, so the header's
    // fills and texts do not disturb the comparison.
    auto glyphs = [&] {
        g.Host.Canvas.Log.clear();
        g.Grid.PaintHeader();
        std::vector<std::string> out;
        for (const std::string& line : g.Host.Canvas.Log)
            if (line.rfind("FrameControl ", 0) == 0) out.push_back(line);
        return out;
    };
    EXPECT_TRUE(glyphs().empty()) << "no handler";
    g.Grid.TabShapDblClick = [](TObject*, int) { return true; };
    const TRect& r = cell.Rect;
    EXPECT_EQ(glyphs(), (std::vector<std::string>{
                            "FrameControl " +
                            RowGrid::RectText({r.Left + 1, r.Top + 1, r.Left + 10, r.Top + 10}) + " 3 0"}));
}

TEST(GridPaint, GridLinesStandAboveEveryRowButTheFirst) {
    ThreeRows g;
    g.Grid.HorLine = true;
    g.Grid.PaintRows();
    EXPECT_FALSE(g.Logged(g.HorizontalAt(0)));
    EXPECT_TRUE(g.Logged(g.HorizontalAt(20)));
    EXPECT_TRUE(g.Logged(g.HorizontalAt(41)));
    // Each row is 20 high and a grid line adds one pixel: the lines at 20 and 41 put the next rows
    // at 21 and 42, and the fourth value, 42 + 20 = 62, is the end of the last row.
    EXPECT_EQ((std::vector<int>(g.Grid.RowTops().begin(), g.Grid.RowTops().begin() + 4)),
              (std::vector<int>{0, 21, 42, 62}));
    EXPECT_TRUE(g.Grid.LastRowWhole());
    for (int y : {20, 41}) {
        const auto at = std::find(g.Log().begin(), g.Log().end(), g.HorizontalAt(y));
        // The pen must be the entry right before the line; otherwise the line could be drawn with
        // a pen left from something else.
        EXPECT_EQ(*(at - 1), "Pen " + std::to_string(g.Grid.GridColor()) + " 1 0") << y;
    }
}

TEST(GridPaint, TheBandBelowTheRowsIsTheNewRecordLine) {
    for (bool newRecord : {false, true}) {
        ThreeRows g;
        g.SetDataHeight(100);
        // Peer: the new-record line of a grid that is not CanEmpty, painted by Paint alone.
        if (newRecord) TZTableCorePeer::Page(g.Grid).EnterNewRecord();
        g.Grid.PaintRows();
        const TRect& d = g.Grid.DataRect();
        EXPECT_EQ(g.BrushOfFill({d.Left, d.Top + 60, d.Right + 1, d.Bottom}), g.Grid.ColorTab()[8])
            << newRecord;
        // Three rows of 20 end at 60, so the new-record line is the 16 pixels from 60 to 76. It is
        // filled in either case, and only its colour tells whether a new record is being entered.
        EXPECT_EQ(g.BrushOfFill({d.Left, d.Top + 60, d.Right + 1, d.Top + 76}),
                  newRecord ? g.Grid.CurLineBack() : g.Grid.ColorTab()[8])
            << newRecord;
    }
    ThreeRows g;
    g.SetDataHeight(70);
    g.Grid.PaintRows();
    const TRect& d = g.Grid.DataRect();
    // A height of 70 leaves 10 pixels under the rows, so the fill ends at 70 and not at 76.
    EXPECT_EQ(g.BrushOfFill({d.Left, d.Top + 60, d.Right + 1, d.Top + 70}), g.Grid.ColorTab()[8])
        << "a band narrower than 16 pixels";
}

TEST(GridPaint, NothingWhileOutputIsOff) {
    ThreeRows g;
    g.Grid.CanOutRk = false;
    g.Grid.Paint();
    g.Grid.PaintRows();
    EXPECT_TRUE(g.Log().empty());
    // Paint with output off leaves out even the header, but a direct call to PaintHeader does not
    // heed the flag.
    g.Grid.PaintHeader();
    EXPECT_FALSE(g.Log().empty()) << "a refresh still paints the header";
}

TEST(GridPaint, APageShowingRemovedLinesIsShownAnew) {
    ThreeRows g;
    int line = 2;
    g.Grid.WriteRecord(1, &line, nullptr, false, false);
    g.Grid.PaintRows();
    EXPECT_TRUE(g.Grid.bModified());
    EXPECT_EQ(g.Page(), (std::vector<int>{0, 1}));
    EXPECT_GT(g.Host.Presents, 0);
}

TEST(GridPaint, TheCurrentLineColoursFollowTheFocus) {
    ThreeRows g;
    int current = 0, exits = 0;
    g.Grid.TabOnKorCurrent = [&](TObject*) { ++current; };
    g.Grid.TabOnExit = [&](TObject*) {
        ++exits;
        return false;
    };
    g.Grid.DoEnter();
    EXPECT_TRUE(g.Grid.HasFocus());
    EXPECT_EQ(g.Grid.CurLineBack(), g.Grid.ColorTab()[9]);
    EXPECT_EQ(g.Grid.CurCellBack(), g.Grid.ColorTab()[11]);
    // The row band keeps the plain background even on the current line; the current-line colour
    // goes on the inner part of the cell.
    EXPECT_EQ(g.BrushOfFill(g.RowBand(0, 20)), g.Grid.ColorTab()[8]);
    const TZCell& cell = g.Column(0);
    const int top = g.Grid.DataRect().Top;
    EXPECT_EQ(g.BrushOfFill({cell.Inner.Left, top, cell.Inner.Right, top + 20}), g.Grid.ColorTab()[9])
        << "the rows are repainted in the focused colours";
    EXPECT_EQ(current, 2) << "by the refresh and by the entry";
    g.ClearCanvas();
    g.Grid.DoExit();
    EXPECT_FALSE(g.Grid.HasFocus());
    EXPECT_EQ(g.Grid.CurLineBack(), g.Grid.ColorTab()[12]);
    EXPECT_EQ(g.Grid.CurCellBack(), g.Grid.ColorTab()[13]);
    EXPECT_EQ(g.BrushOfFill({cell.Inner.Left, top, cell.Inner.Right, top + 20}), g.Grid.ColorTab()[12])
        << "leaving repaints the whole grid";
    EXPECT_EQ(exits, 1);
    g.Grid.TabOnEnter = [](TObject*) { return true; };
    g.Grid.DoEnter();
    EXPECT_FALSE(g.Grid.HasFocus()) << "the owner kept the focus from the grid";
    EXPECT_EQ(g.Grid.CurLineBack(), g.Grid.ColorTab()[12]);
    // With this handler still set, the entry below would be refused by the owner, and the empty
    // log would prove nothing about a closed table.
    g.Grid.TabOnEnter = nullptr;
    g.Grid.TabClose();
    g.ClearCanvas();
    g.Grid.DoEnter();
    g.Grid.DoExit();
    EXPECT_TRUE(g.Log().empty()) << "a closed table is not repainted";
    EXPECT_EQ(exits, 1);
}

TEST(GridPaint, PaintDrawsHeaderRowsAndColumnLinesInOrder) {
    ThreeRows g;
    g.Grid.Paint();
    const auto& log = g.Log();
    const TRect& d = g.Grid.DataRect();
    // Gives the position of the first match, or the log's size when there is none. A missing entry
    // therefore breaks the chain of comparisons below: without the row fill, rows would equal the
    // size and could not be less than columns.
    auto find = [&](const std::string& s) { return std::find(log.begin(), log.end(), s) - log.begin(); };
    const auto header =
        find("Fill 0,0," + std::to_string(g.Host.Width) + "," + std::to_string(g.Grid.ShapHeight()));
    const auto rows = find("Fill " + RowGrid::RectText(g.RowBand(0, 20)));
    const auto columns =
        find("Line " + std::to_string(g.Column(0).Rect.Left) + "," + std::to_string(d.Bottom) + " " +
             std::to_string(g.Column(1).Rect.Right) + "," + std::to_string(d.Bottom));
    EXPECT_LT(header, rows);
    EXPECT_LT(rows, columns);
    EXPECT_LT(columns, static_cast<long>(log.size()));
    g.ClearCanvas();
    // Peer: a grid made inside the form designer.
    TZTableCorePeer::SetDesign(g.Grid, true);
    g.Grid.Paint();
    EXPECT_FALSE(g.Logged("Fill " + RowGrid::RectText(g.RowBand(0, 20)))) << "no rows at design time";
}

} // namespace
