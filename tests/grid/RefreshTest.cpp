#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RowGrid.h"
#include "TableCorePeer.h"

namespace {

std::vector<int> Range(int from, int to) {
    std::vector<int> v;
    for (int i = from; i <= to; ++i) v.push_back(i);
    return v;
}

// Twenty one-line lines on a page of five rows, whose slider stands already.
struct PagedGrid : RowGrid {
    explicit PagedGrid(int lines = 20) : RowGrid(OneLineTexts(lines)) {
        Open();
        Host.Slider = true;
        SetDataHeight(100);
        // Peer: the table opened by the test, not by TabOpen, made ready as TabOpen leaves it.
        TZTableCorePeer::SetReady(Grid, true);
    }
};

TEST(GridRefresh, ModesLayThePageAndPlaceTheCursor) {
    struct Case {
        const char* Name;
        TRefreshMode Mode;
        int Top;
        int Row;
        int Target;
        int Pending;
        std::vector<int> Page;
        int CurRow;
        int PendingAfter = -1;
    };
    const Case cases[] = {
        {"rfEndOnly keeps the page", rfEndOnly, 3, 2, 0, -1, Range(3, 7), 2},
        {"rfRepaint keeps the page", rfRepaint, 3, 2, 0, -1, Range(3, 7), 2},
        {"rfRemeasure keeps the page", rfRemeasure, 3, 2, 0, -1, Range(3, 7), 2},
        {"rfColumn keeps the page", rfColumn, 3, 2, 0, -1, Range(3, 7), 2},
        {"rfRelayPending without a pending line", rfRelayPending, 3, 2, 0, -1, Range(3, 7), 2},
        {"rfRelayPending to a pending line in the page", rfRelayPending, 3, 2, 0, 4, Range(3, 7), 1},
        {"rfRelayPending to a pending line in the last row", rfRelayPending, 3, 2, 0, 7, Range(7, 11), 0},
        {"rfRelayPending to a pending line below the page", rfRelayPending, 0, 2, 0, 12, Range(12, 16), 0},
        {"rfRelayPending to a pending line near the end", rfRelayPending, 0, 2, 0, 17, Range(15, 19), 2},
        {"rfRelayPendingOpen drops the pending line at the end", rfRelayPendingOpen, 15, 2, 0, 4,
         Range(15, 19), 2},
        {"rfRelayPendingOpen brings it in elsewhere", rfRelayPendingOpen, 0, 2, 0, 9, Range(9, 13), 0},
        {"rfLastPage to the last line", rfLastPage, 3, 2, 0, -1, Range(15, 19), 4},
        {"rfBackFromTop up from the top line", rfBackFromTop, 7, 0, 0, -1, Range(3, 7), 4},
        {"rfRemeasureFirst to the first line", rfRemeasureFirst, 7, 3, 0, -1, Range(0, 4), 0},
        {"rfFirstPage to the first line", rfFirstPage, 7, 3, 0, -1, Range(0, 4), 0},
        {"rfFromTop from the top line", rfFromTop, 6, 3, 0, -1, Range(6, 10), 0},
        {"rfRemeasureTarget to a target in the page", rfRemeasureTarget, 0, 0, 3, -1, Range(0, 4), 3},
        {"rfTarget to a target in the page", rfTarget, 0, 0, 3, -1, Range(0, 4), 3},
        {"rfTarget to a target below the page", rfTarget, 0, 0, 12, -1, Range(8, 12), 4},
        {"rfTarget to a target above the page", rfTarget, 10, 0, 2, -1, Range(0, 4), 2},
        {"rfTarget to a target past the end", rfTarget, 0, 0, 30, -1, Range(15, 19), 4},
        {"rfTargetFull to a target in the page", rfTargetFull, 0, 0, 3, -1, Range(0, 4), 3},
        {"rfTargetFull to a target below the page", rfTargetFull, 0, 0, 12, -1, Range(12, 16), 0},
        {"rfTargetFull to a target near the end fills up", rfTargetFull, 0, 0, 18, -1, Range(15, 19), 3},
        {"rfTargetFull without a target", rfTargetFull, 5, 3, -1, -1, Range(0, 4), 0},
        {"rfRelayOrBack from the top line", rfRelayOrBack, 4, 3, 0, -1, Range(4, 8), 0},
        {"rfResized keeps the page", rfResized, 3, 2, 0, -1, Range(3, 7), 2},
    };
    for (const Case& c : cases) {
        PagedGrid g;
        g.Show(c.Top, c.Row);
        g.Grid.SetTargetLine(c.Target);
        // Peer: a pending line without the fold that sets one.
        TZTableCorePeer::Page(g.Grid).SetPending(c.Pending);
        g.Grid.Refresh(c.Mode, c.Row, true);
        EXPECT_EQ(g.Page(), c.Page) << c.Name;
        EXPECT_EQ(g.Grid.CurRow(), c.CurRow) << c.Name;
        EXPECT_EQ(g.Grid.CurLine(), g.Grid.PageLines()[static_cast<size_t>(g.Grid.CurRow())]) << c.Name;
        EXPECT_EQ(g.Grid.PendingLine(), c.PendingAfter) << c.Name;
        EXPECT_EQ(g.Host.SliderPos, g.Grid.CurLine()) << c.Name << ": the slider follows the current line";
        EXPECT_FALSE(g.Grid.NewRecordLine()) << c.Name;
    }
}

// The lines from the page's top on went from view: mode 17 lays it up from the line its last row
// showed.
TEST(GridRefresh, Mode17FallsBackOnTheLastRowsLine) {
    PagedGrid g;
    g.Show(15, 3);
    for (int line = 15; line < 20; ++line) g.Grid.HideLine(line, true);
    g.Grid.Refresh(rfRelayOrBack, 3, true);
    EXPECT_EQ(g.Page(), Range(10, 14));
    EXPECT_EQ(g.Grid.CurRow(), 0);
    // Peer: a page to be laid from a line, no refresh run yet.
    TZTableCorePeer::Page(g.Grid).RelayFrom(25);
    g.Grid.Refresh(rfRelayOrBack, 0, true);
    EXPECT_EQ(g.Grid.PageRowCount(), 0) << "a page that had no row stays empty";
}

TEST(GridRefresh, Mode1RepaintsTheTwoRowsAndMode6One) {
    PagedGrid g;
    g.Show(0, 1);
    // Peer: the cursor moved within the page, the refresh that repaints it still to run.
    TZTableCorePeer::Page(g.Grid).SelectRow(3);
    g.ClearCanvas();
    g.Grid.Refresh(rfRows, 1, true);
    std::vector<std::string> texts;
    for (const auto& t : g.Host.Canvas.Texts)
        if (t.Text != "123456") texts.push_back(t.Text);
    EXPECT_EQ(texts, (std::vector<std::string>{"2", "4"}));
    EXPECT_EQ(g.Grid.CurLine(), 3);
    g.ClearCanvas();
    g.Grid.Refresh(rfColumn, 3, true);
    ASSERT_EQ(g.Host.Canvas.Texts.size(), 2u);
    EXPECT_EQ(g.Host.Canvas.Texts[0].Text, "4");
    g.Grid.CanSelect = true;
    g.Grid.TabCommand(45);
    ASSERT_TRUE(g.Grid.Select());
    g.ClearCanvas();
    g.Grid.Refresh(rfRows, 1, true);
    EXPECT_EQ(g.Host.Canvas.Texts.size(), 10u) << "a running selection repaints every row";
}

TEST(GridRefresh, AllLinesHiddenShowTheEmptyState) {
    PagedGrid g(3);
    for (int i = 0; i < 3; ++i) g.Grid.HideLine(i, true);
    g.Grid.SetTargetLine(1);
    g.Grid.Refresh(rfTarget, 0, true);
    EXPECT_EQ(g.Grid.PageRowCount(), 0);
    EXPECT_TRUE(g.Grid.NewRecordLine());
    const int invalidated = g.Host.Invalidations;
    g.Grid.GoToLine(1);
    EXPECT_GT(g.Host.Invalidations, invalidated);
    EXPECT_TRUE(g.Grid.bModified());
    EXPECT_EQ(g.Grid.PageRowCount(), 0);
}

TEST(GridRefresh, GoToLineShowsTheNextVisibleLineOrTheEnd) {
    struct Case {
        int Line;
        std::vector<int> Page;
        int CurLine;
    };
    // Line 5 is hidden: going to it shows line 6.
    const Case cases[] = {
        {12, Range(8, 12), 12}, {5, {1, 2, 3, 4, 6}, 6}, {40, Range(15, 19), 19}, {-3, Range(0, 4), 0}};
    for (const Case& c : cases) {
        PagedGrid g;
        g.Show(2, 0);
        g.Grid.HideLine(5, true);
        // Peer: the anchor an ended selection left on line 7.
        TZTableCorePeer::SetSelectAnchor(g.Grid, 7);
        // Peer: lines marked where they stand, with no cursor moved over them.
        TZTableCorePeer::Index(g.Grid).Mark(0, true);
        TZTableCorePeer::Index(g.Grid).Mark(9, true);
        g.Grid.GoToLine(c.Line);
        EXPECT_EQ(g.Page(), c.Page) << c.Line;
        EXPECT_EQ(g.Grid.CurLine(), c.CurLine) << c.Line;
        EXPECT_EQ(g.Grid.SelectAnchor(), 0);
        EXPECT_EQ(g.Grid.MarkedCount(), 0);
        EXPECT_FALSE(g.Grid.GetTabIndex(0, false)->Flags & tif_Marked) << "the marks are cleared";
    }
}

TEST(GridRefresh, AnEmptyTableRunsAsMode5) {
    for (bool canEmpty : {false, true}) {
        RowGrid g({});
        g.Grid.CanEmpty = canEmpty;
        g.Open();
        // Peer: the table opened by the test, not by TabOpen, made ready as TabOpen leaves it.
        TZTableCorePeer::SetReady(g.Grid, true);
        int menus = 0;
        g.Grid.TabOnSetEnbMnu = [&](TObject*) { ++menus; };
        g.ClearCanvas();
        g.Grid.Refresh(rfRepaint, 0, true);
        const TRect& d = g.Grid.DataRect();
        const TRect band{d.Left, d.Top, d.Right + 1, d.Top + 16};
        EXPECT_EQ(g.BrushOfFill(band), canEmpty ? g.Grid.CurLineBack() : -1) << canEmpty;
        EXPECT_EQ(g.Grid.NewRecordLine(), canEmpty);
        EXPECT_TRUE(g.Logged("Line " + std::to_string(g.Column(0).Rect.Left) + "," +
                             std::to_string(d.Bottom) + " " + std::to_string(g.Column(1).Rect.Right) + "," +
                             std::to_string(d.Bottom)))
            << canEmpty << ": the column lines are drawn";
        EXPECT_EQ(menus, 1);
    }
}

// The page moves down until the band has room below the last line, each pass from the next row of
// the page it left; the tops painted before the moves stand. The pages by hand, 20 pixels a row on a
// page of 100: with 6 lines, page 0-4 ends at 100, so from line 1 the page 1-5 (still ending at 100),
// then from its row 2, line 3, the page 3-5, ending at 60. From page 1-5 of 6 lines, line 2 gives 2-5,
// whose last top stood at 80. With 7 lines the page 1-5 has line 6 below it, not whole: no move more,
// and no room for the band. Four lines leave room at once.
TEST(GridRefresh, Mode5ShowsTheNewRecordBandBelowTheRows) {
    struct Case {
        int Lines;
        int Top;
        int Row;
        std::vector<int> Page;
        int BandTop;
        bool Band;
    };
    const Case cases[] = {
        {6, 0, 4, Range(3, 5), 60, true},
        {6, 1, 3, Range(2, 5), 80, true},
        {7, 0, 4, Range(1, 5), 100, false},
        {4, 0, 3, Range(0, 3), 80, true},
    };
    for (const Case& c : cases) {
        PagedGrid g(c.Lines);
        g.Grid.CanEmpty = true;
        g.Show(c.Top, c.Row);
        g.ClearCanvas();
        g.Grid.Refresh(rfNewRecordLine, c.Row, true);
        EXPECT_TRUE(g.Grid.NewRecordLine());
        EXPECT_EQ(g.Page(), c.Page) << c.Lines << " from " << c.Top;
        const TRect& d = g.Grid.DataRect();
        const int top = d.Top + g.Grid.RowTops()[static_cast<size_t>(g.Grid.PageRowCount())];
        EXPECT_EQ(top, d.Top + c.BandTop) << c.Lines << " from " << c.Top;
        EXPECT_EQ(g.BrushOfFill({d.Left, top, d.Right + 1, top + 16}), c.Band ? g.Grid.CurLineBack() : -1)
            << c.Lines << " from " << c.Top;
        const TZCell& cell = g.Column(0);
        EXPECT_EQ(g.BrushOfFill({cell.Inner.Left, top - 20, cell.Inner.Right, top}), g.Grid.ColorTab()[8])
            << c.Lines << " from " << c.Top << ": no row is highlighted";
    }
}

TEST(GridRefresh, TheCommonEndTellsTheOwner) {
    PagedGrid g;
    std::vector<std::string> current;
    g.Grid.TabOnKorCurrent = [&](TObject* sender) {
        EXPECT_EQ(sender, g.Grid.Sender);
        current.push_back(std::string(g.Grid.WorkRec()->data.data() + 2, 2));
    };
    int menus = 0;
    g.Grid.TabOnSetEnbMnu = [&](TObject*) { ++menus; };
    g.Grid.SetCurColumn(5);
    g.Show(4, 0);
    g.Grid.SetTargetLine(11);
    g.Grid.Refresh(rfTarget, 0, true);
    ASSERT_FALSE(current.empty());
    EXPECT_EQ(current.back(), "12") << "the current record was loaded before the event";
    EXPECT_EQ(g.Grid.EditIndex(), &g.Item(11));
    EXPECT_EQ(g.Grid.CurColumn(), 0) << "a column past the row format is corrected";
    EXPECT_EQ(menus, 2);
    const int presents = g.Host.Presents;
    // Peer: the new-record line without the refresh that paints its band.
    TZTableCorePeer::Page(g.Grid).EnterNewRecord();
    current.clear();
    g.Grid.Refresh(rfEndOnly, 0, true);
    EXPECT_TRUE(current.empty()) << "the new-record line of a grid that cannot be empty";
    g.Grid.CanEmpty = true;
    g.Grid.Refresh(rfEndOnly, 0, true);
    EXPECT_EQ(current.size(), 1u);
    EXPECT_GT(g.Host.Presents, presents);
}

TEST(GridRefresh, TheTotalsOfAnEmptyPageAreDrawnByTheRefresh) {
    RowGrid g({});
    int cells = 0;
    g.Grid.TabOnOutRkItog = [&](TObject*, int, std::string&, ICanvas*, TRect) {
        ++cells;
        return 0;
    };
    g.Grid.CanEmpty = true;
    g.Open();
    g.Grid.Refresh(rfRepaint, 0, true);
    EXPECT_EQ(cells, 2);
}

// Twenty lines of one 20-pixel text line whose first column wraps them into two once the slider
// narrows it: the page of 100 pixels then holds two whole rows and a cut third. The slider comes with
// the refresh; each pass re-lays the page from the line one row further down the page it left, until
// the current line is on it.
TEST(GridRefresh, TheSliderReLaysThePageUntilTheCurrentLineIsOnIt) {
    struct Case {
        int Top;
        int Row;
        std::vector<int> Page;
        int CurRow;
    };
    const Case cases[] = {
        {0, 0, {0, 1, 2}, 0},     // on the first page
        {0, 2, {0, 1, 2}, 2},     // in its cut row
        {0, 3, {1, 2, 3}, 2},     // from line 1
        {0, 4, {3, 4, 5}, 1},     // from line 1, then from line 3: whole
        {10, 4, {13, 14, 15}, 1}, // 10-12, 11-13, 13-15
        {15, 4, {18, 19}, 1},     // 15-17, 16-18, 18-19
    };
    for (const Case& c : cases) {
        // 30 characters of 10 pixels: one line in the column's 302 pixels, two in 294.
        RowGrid g(std::vector<std::string>(20, std::string(15, 'a') + " " + std::string(14, 'b')));
        g.Grid.CanPolzun = false;
        // A control whose data area is 100 pixels high, as the slider's coming lays it out again.
        g.Host.Height -= g.Grid.DataHeight() - 100;
        g.Grid.FitHeight();
        g.Grid.AutoShapHeight();
        ASSERT_EQ(g.Grid.DataHeight(), 100);
        g.Open();
        // Peer: the page laid from a given top and row, as a previous refresh left it.
        TZTableCorePeer::Page(g.Grid).RelayFrom(c.Top);
        g.Grid.Refresh(rfFromTop, 0, true);
        ASSERT_EQ(g.Page(), Range(c.Top, c.Top + 4)) << c.Top;
        TZTableCorePeer::Page(g.Grid).SelectRow(c.Row);
        g.Grid.CanPolzun = true;
        g.Grid.Refresh(rfEndOnly, c.Row, true);
        ASSERT_TRUE(g.Host.Slider);
        EXPECT_EQ(g.Item(c.Top).RowHeight, 40) << "the rows grew";
        EXPECT_EQ(g.Page(), c.Page) << c.Top << " row " << c.Row;
        EXPECT_EQ(g.Grid.CurRow(), c.CurRow) << c.Top << " row " << c.Row;
        EXPECT_EQ(g.Grid.CurLine(), c.Top + c.Row) << "the current line stays";
        EXPECT_EQ(g.Host.SliderPos, g.Grid.CurLine());
    }
}

TEST(GridRefresh, TheSliderComesAndGoesWithThePage) {
    RowGrid g(OneLineTexts(20));
    g.Open();
    ASSERT_FALSE(g.Host.Slider);
    const int wide = g.Column(1).Inner.Right;
    g.Grid.SetTargetLine(17);
    g.Grid.Refresh(rfTarget, 0, true);
    ASSERT_TRUE(g.Host.Slider) << "the table outgrew the page";
    EXPECT_EQ(g.Host.SlidersMade, 1);
    EXPECT_EQ(g.Host.SliderBounds,
              (TRect{g.Host.Width - 14, g.Grid.ShapHeight(), g.Host.Width, g.Host.Height}));
    EXPECT_EQ(g.Host.SliderMax, 19);
    EXPECT_EQ(g.Grid.CurLine(), 17);
    EXPECT_EQ(g.Host.SliderPos, 17);
    EXPECT_EQ(g.Column(1).Inner.Right, wide - 16) << "the columns make room for the slider";
    for (int i = 0; i < 17; ++i) g.Grid.HideLine(i, true);
    g.Grid.NumberLines(false);
    g.Grid.Refresh(rfFromTop, 0, true);
    EXPECT_FALSE(g.Host.Slider) << "the whole table fits again";
    EXPECT_EQ(g.Column(1).Inner.Right, wide);
    g.Grid.AlwaysPolzun = true;
    g.Grid.Refresh(rfFromTop, 0, true);
    EXPECT_TRUE(g.Host.Slider) << "AlwaysPolzun keeps a slider";
    g.Grid.AlwaysPolzun = false;
    g.Grid.CanPolzun = false;
    g.Host.Slider = false;
    g.Grid.HideLine(0, false);
    g.Grid.Refresh(rfFirstPage, 0, true);
    EXPECT_FALSE(g.Host.Slider);
}

// Closing removes the slider as the page does: the columns widen again, the owner hears of it, and
// no line keeps a height measured at the narrow width.
TEST(GridRefresh, ClosingRemovesTheSliderAsThePageDoes) {
    RowGrid g(OneLineTexts(20));
    g.Open();
    g.Grid.SetTargetLine(17);
    g.Grid.Refresh(rfTarget, 0, true);
    ASSERT_TRUE(g.Host.Slider);
    ASSERT_GT(g.Item(17).RowHeight, 0);
    const int narrow = g.Column(1).Inner.Right;
    int widths = 0;
    g.Grid.TabOnCnangeWidth = [&](TObject*) { ++widths; };
    static char owned;
    for (int i = 0; i < g.Grid.LineCount(); ++i) g.Item(i).UsePar = &owned;
    int freed = 0, measured = 0;
    g.Grid.TabOnDelUsePar = [&](TObject*, TZTabIndex* item) {
        ++freed;
        if (item->RowHeight != 0 || item->LineHeight != 0) ++measured;
        item->UsePar = nullptr;
    };
    g.Grid.TabClose();
    EXPECT_FALSE(g.Host.Slider);
    EXPECT_EQ(g.Column(1).Inner.Right, narrow + 16);
    EXPECT_EQ(widths, 1);
    EXPECT_EQ(freed, 20);
    EXPECT_EQ(measured, 0);
}

} // namespace
