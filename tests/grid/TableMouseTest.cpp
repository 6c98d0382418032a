#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "BoibTestScreens.h"
#include "RowGrid.h"

namespace {

// Twenty one-line lines of two columns on a page of five 20-pixel rows, whose slider stands already.
struct MouseGrid : RowGrid {
    explicit MouseGrid(const std::vector<std::string>& texts = OneLineTexts(20)) : RowGrid(texts) {
        Open();
        Host.Slider = true;
        SetDataHeight(100);
        // Peer: the table opened by the test, not by TabOpen, made ready as TabOpen leaves it.
        TZTableCorePeer::SetReady(Grid, true);
        Show(0, 0);
    }
    // A point y pixels into page row Row, in column Col.
    int X(int col) { return Column(col).Rect.Left + 3; }
    int Y(int row, int y = 5) { return Grid.DataRect().Top + Grid.RowTops()[static_cast<size_t>(row)] + y; }
    // Click works at the point of the last MouseMove, so the move must come first.
    void ClickAt(int x, int y) {
        Grid.MouseMove(x, y);
        Grid.Click();
    }
};

TEST(GridMouse, AClickMakesTheRowAndColumnCurrent) {
    struct Case {
        const char* Name;
        bool TabType;
        int Row;
        int DY;
        int Col;
        int Line;
        int Column;
        bool Refreshed;
    };
    const Case cases[] = {
        {"a row and column", false, 2, 5, 1, 2, 1, true},
        {"a row's top belongs to the row above", false, 3, 0, 0, 2, 0, true},
        {"whole-line mode keeps the column", true, 3, 5, 1, 3, 0, true},
        {"whole-line mode on the current row", true, 0, 5, 1, 0, 0, false},
    };
    for (const Case& c : cases) {
        MouseGrid g;
        g.Grid.SetTabType(c.TabType);
        std::vector<std::pair<int, int>> clicks;
        g.Grid.TabOnClick = [&](TObject*, int line, int col) { clicks.emplace_back(line, col); };
        // Taken after the set-up and the mode change, so that only drawing caused by the click
        // raises the count.
        const int presents = g.Host.Presents;
        g.ClickAt(g.X(c.Col), g.Y(c.Row, c.DY));
        EXPECT_EQ(g.Grid.CurLine(), c.Line) << c.Name;
        EXPECT_EQ(g.Grid.CurColumn(), c.Column) << c.Name;
        EXPECT_EQ(g.Host.Presents > presents, c.Refreshed) << c.Name;
        EXPECT_EQ(clicks, (std::vector<std::pair<int, int>>{{c.Line, c.Col}})) << c.Name;
        EXPECT_EQ(g.Host.FocusTaken, 1) << c.Name;
        EXPECT_FALSE(g.Grid.Busy()) << c.Name;
    }
}

// With ColumnLock at 1 a click in column 1 moves the line to 2 but leaves column 0 current. With
// the lock back at 0 the same column can be entered.
TEST(GridMouse, AClickOnALockedColumnMakesOnlyTheRowCurrent) {
    MouseGrid g;
    g.Grid.SetTabType(false);
    g.Grid.ColumnLock = 1;
    std::vector<std::pair<int, int>> clicks;
    g.Grid.TabOnClick = [&](TObject*, int line, int col) { clicks.emplace_back(line, col); };
    g.ClickAt(g.X(1), g.Y(2));
    EXPECT_EQ(g.Grid.CurLine(), 2);
    EXPECT_EQ(g.Grid.CurColumn(), 0);
    // The owner still learns which column was clicked.
    EXPECT_EQ(clicks, (std::vector<std::pair<int, int>>{{2, 1}}));
    g.Grid.ColumnLock = 0;
    g.ClickAt(g.X(1), g.Y(3));
    EXPECT_EQ(g.Grid.CurColumn(), 1);
}

TEST(GridMouse, AClickOutsideTheRowsOnlyTakesTheFocus) {
    MouseGrid g;
    g.Show(15, 0);
    int clicks = 0;
    g.Grid.TabOnClick = [&](TObject*, int, int) { ++clicks; };
    // RowTops holds an entry past the last row: entry 5 is where the fifth row ends, so one pixel
    // further is below all the rows.
    const int below = g.Grid.DataRect().Top + g.Grid.RowTops()[5] + 1;
    for (int y : {g.Grid.DataRect().Top - 1, below}) g.ClickAt(g.X(0), y);
    g.Grid.SetBusy(true);
    g.ClickAt(g.X(0), g.Y(2));
    g.Grid.SetBusy(false);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(g.Grid.CurLine(), 15);
    EXPECT_EQ(g.Host.FocusTaken, 1);
    // Cleared so that a further request for the focus would be counted; the count of 1 from the
    // earlier clicks must then stay as it is.
    g.Host.Focused = false;
    // Peer: a grid not opened that keeps the lines the test gave it, which no operation leaves.
    TZTableCorePeer::SetOpened(g.Grid, false);
    g.ClickAt(g.X(0), g.Y(2));
    EXPECT_EQ(g.Host.FocusTaken, 1) << "a grid without a table takes nothing";
}

// Three one-line rows and a two-line row on a data area of 90 pixels: the fourth row is cut 10 pixels
// into its height by the totals band below the data area. The mouse over the band is over no row,
// though the cut row reaches down into it.
TEST(GridMouse, TheTotalsBandBelowACutRowIsNoRow) {
    struct Case {
        const char* Name;
        int DY;
        bool OnRow;
    };
    // The fourth row starts at pixel 60 and its two lines make it 40 high, so it would end at 100
    // while the data area ends at 90. Offset 25 is pixel 85, still on the row; offset 35 is pixel
    // 95, within the row's height but already in the band.
    const Case cases[] = {{"the row's shown part", 25, true}, {"the band", 35, false}};
    for (const Case& c : cases) {
        MouseGrid g({"1", "2", "3", "а#б", "5"});
        g.SetDataHeight(90);
        g.Show(0, 0);
        ASSERT_FALSE(g.Grid.LastRowWhole());
        ASSERT_EQ(g.Grid.PageRowCount(), 4);
        g.Grid.TabOnHint = [](TObject*, int, std::string& text, int) { text = "рядок"; };
        g.Host.ShowHint = true;
        std::vector<int> lines;
        g.Grid.TabOnClick = [&](TObject*, int line, int) { lines.push_back(line); };
        g.Grid.TabOnDblClick = [&](TObject*, int line, int) { lines.push_back(line); };
        const int y = g.Y(3, c.DY);
        g.Grid.MouseMove(g.X(0), y);
        EXPECT_EQ(g.Host.Hint, c.OnRow ? "рядок" : "") << c.Name;
        g.Grid.Click();
        EXPECT_EQ(g.Grid.CurLine(), c.OnRow ? 3 : 0) << c.Name;
        g.Grid.MouseMove(g.X(0), g.Y(3, 5));
        g.Grid.Click();
        g.Grid.MouseMove(g.X(0), y);
        g.Grid.DblClick();
        EXPECT_EQ(lines, c.OnRow ? (std::vector<int>{3, 3, 3}) : (std::vector<int>{3})) << c.Name;
    }
}

TEST(GridMouse, TheRightButtonMovesTheCursorUnlessOnTheNewRecordLine) {
    MouseGrid g;
    g.Grid.RightButtonDown(g.X(1), g.Y(3));
    EXPECT_EQ(g.Grid.CurLine(), 3);
    EXPECT_EQ(g.Grid.CurColumn(), 1);
    g.Grid.CanEmpty = true;
    g.Show(15, 4);
    g.Grid.TabCommand(40);
    ASSERT_TRUE(g.Grid.NewRecordLine());
    g.Grid.RightButtonDown(g.X(0), g.Y(1));
    EXPECT_TRUE(g.Grid.NewRecordLine());
    g.ClickAt(g.X(0), g.Y(1));
    EXPECT_FALSE(g.Grid.NewRecordLine()) << "a left click leaves the new-record line";
    EXPECT_EQ(g.Grid.CurLine(), 17);
}

// The click makes row 2 current first, since a double click elsewhere is ignored. Without
// TabOnDblClick the double click reaches TabOnKey as key 13; once the handler is set it gets the
// line and column instead, and no second key arrives.
TEST(GridMouse, ADoubleClickOnTheCurrentRow) {
    MouseGrid g;
    std::vector<uint16_t> keys;
    g.Grid.TabOnKey = [&](TObject*, uint16_t key) -> TRefreshMode {
        keys.push_back(key);
        return rfNone;
    };
    g.ClickAt(g.X(1), g.Y(2));
    g.Grid.DblClick();
    EXPECT_EQ(keys, (std::vector<uint16_t>{13})) << "without a handler it is Enter";
    std::vector<std::pair<int, int>> dbl;
    g.Grid.TabOnDblClick = [&](TObject*, int line, int col) { dbl.emplace_back(line, col); };
    g.Grid.DblClick();
    EXPECT_EQ(dbl, (std::vector<std::pair<int, int>>{{2, 1}}));
    g.Grid.MouseMove(g.X(1), g.Y(3));
    g.Grid.DblClick();
    EXPECT_EQ(dbl.size(), 1u) << "only the current row answers";
    g.Grid.SetBusy(true);
    g.Grid.MouseMove(g.X(1), g.Y(2));
    g.Grid.DblClick();
    EXPECT_EQ(dbl.size(), 1u);
    EXPECT_EQ(keys.size(), 1u);
}

// Lines deleted without a refresh leave the page naming lines the index no longer holds: the owner
// hears of a click, double click or hint only with a line the index holds, never one that went.
TEST(GridMouse, TheOwnerHearsOnlyOfLinesTheIndexHolds) {
    struct Case {
        const char* Name;
        bool TabType;
        std::function<void(MouseGrid&)> Act;
    };
    const Case cases[] = {
        {"a click on a row whose line went", false, [](MouseGrid& g) { g.ClickAt(g.X(1), g.Y(4)); }},
        {"a click on the current row in whole-line mode", true,
         [](MouseGrid& g) { g.ClickAt(g.X(1), g.Y(4)); }},
        {"a double click on the current row", false,
         [](MouseGrid& g) {
             g.Grid.MouseMove(g.X(1), g.Y(4));
             g.Grid.DblClick();
         }},
        {"a hint over a row whose line went", true, [](MouseGrid& g) { g.Grid.MouseMove(g.X(1), g.Y(4)); }},
    };
    for (const Case& c : cases) {
        MouseGrid g;
        g.Grid.SetTabType(c.TabType);
        // A cell's hint names its page row, not a line: only the whole-line hint is heard.
        g.Host.ShowHint = c.TabType;
        g.Show(0, 4);
        std::vector<int> heard;
        g.Grid.TabOnClick = [&](TObject*, int line, int) { heard.push_back(line); };
        g.Grid.TabOnDblClick = [&](TObject*, int line, int) { heard.push_back(line); };
        g.Grid.TabOnHint = [&](TObject*, int line, std::string&, int) { heard.push_back(line); };
        for (int line = 2; g.Grid.LineCount() > 2;) g.Grid.WriteRecord(1, &line, nullptr, false, false);
        c.Act(g);
        for (int line : heard) EXPECT_LT(line, g.Grid.LineCount()) << c.Name;
    }
}

// The two-level test screen: "№", "Найменування", "Сума" on top, "Код" and "Назва" below it.
struct HeaderGrid : TestGrid {
    // The member boib is built before this body runs, so it exists by the time the screen is
    // chosen and the table is opened.
    HeaderGrid() {
        Grid.TabRead = [](TObject*, TypeRead, TZTabIndex*, WRec*) { return false; };
        Grid.SetNumFileScreen(kScreenTwoLevel);
        Grid.TabOpen(nullptr, 0, true);
    }
    // The cell is an index into ShapCells. The point is in the middle of the cell's width and two
    // pixels above its bottom, inside its own rectangle, and the move is what tells DblClick which
    // cell is meant.
    void DoubleClick(int cell) {
        const TRect& r = Grid.ShapCells()[static_cast<size_t>(cell)]->Rect;
        Grid.MouseMove((r.Left + r.Right) / 2, r.Bottom - 2);
        Grid.DblClick();
    }
    // Collects the marks from the cells' flags and not from MarkedShapCell, because the two can
    // differ: after a refusal no cell is flagged, yet MarkedShapCell names the refused one.
    std::vector<int> Marked() {
        std::vector<int> v;
        for (int i = 0; i < Grid.ShapHeadCount(); ++i)
            if ((Grid.ShapCells()[static_cast<size_t>(i)]->Flags & zcf_Marked) != 0) v.push_back(i);
        return v;
    }
    BoibFixture boib;
};

// The handler's answer decides whether the cell is marked, but the old mark goes either way: cell
// 3, then cell 2, then none.
TEST(GridMouse, ADoubleClickOnAHeaderCellMarksIt) {
    HeaderGrid g;
    std::vector<int> asked;
    bool answer = true;
    g.Grid.TabShapDblClick = [&](TObject*, int cell) {
        asked.push_back(cell);
        return answer;
    };
    g.DoubleClick(3);
    EXPECT_EQ(g.Marked(), (std::vector<int>{3}));
    g.DoubleClick(2);
    EXPECT_EQ(g.Marked(), (std::vector<int>{2})) << "the previous cell loses its mark";
    answer = false;
    g.DoubleClick(4);
    EXPECT_TRUE(g.Marked().empty()) << "a refusal only unmarks";
    EXPECT_EQ(g.Grid.MarkedShapCell(), 4);
    EXPECT_EQ(asked, (std::vector<int>{3, 2, 4}));
}

TEST(GridMouse, HintsOfTheLineOrCellUnderTheMouse) {
    MouseGrid g;
    std::vector<std::string> asked;
    g.Grid.TabOnHint = [&](TObject*, int index, std::string& text, int col) {
        asked.push_back(std::to_string(index) + "/" + std::to_string(col));
        text = "hint " + asked.back();
    };
    g.Host.ShowHint = true;
    g.Show(4, 0);
    // On a row's top the hint belongs to the row that starts there.
    g.Grid.MouseMove(g.X(1), g.Y(2, 0));
    EXPECT_EQ(g.Host.Hint, "hint 2/1") << "in cell mode the page position of the row";
    ASSERT_EQ(g.Host.HintShownAt.size(), 1u);
    // The hint is shown at the mouse point shifted by 1000 and 2000, so a point passed on in the
    // grid's own coordinates would fail here.
    EXPECT_EQ(g.Host.HintShownAt[0], (TPoint{g.X(1) + 1000, g.Y(2, 0) + 2000}));
    g.Grid.SetTabType(true);
    g.Grid.MouseMove(g.X(0), g.Y(3));
    EXPECT_EQ(g.Host.Hint, "hint 7/-1") << "in whole-line mode the line";
    g.Grid.MouseMove(g.X(0), g.Grid.DataRect().Top - 2);
    EXPECT_EQ(g.Host.Hint, "") << "no hint over the header";
    EXPECT_EQ(asked.size(), 2u);
    g.Host.ShowHint = false;
    g.Grid.MouseMove(g.X(0), g.Y(1));
    EXPECT_EQ(asked.size(), 2u);
    EXPECT_EQ(g.Grid.MouseY(), g.Y(1)) << "the position is kept all the same";
}

// Only the sign of delta counts, not its size, and zero goes down: -120, -360 and 0 move one line
// each, from 0 to 3, and 480 moves one line up to 2.
TEST(GridMouse, OneLineAWheelNotchWhileFocused) {
    MouseGrid g;
    int inherited = 0;
    auto platform = [&] { ++inherited; };
    g.Grid.MouseWheel(-120, platform);
    EXPECT_EQ(g.Grid.CurLine(), 0) << "the wheel does nothing while the grid lacks the focus";
    g.Grid.DoEnter();
    for (int delta : {-120, -360, 0}) g.Grid.MouseWheel(delta, platform);
    EXPECT_EQ(g.Grid.CurLine(), 3);
    g.Grid.MouseWheel(480, platform);
    EXPECT_EQ(g.Grid.CurLine(), 2);
    // One call for each of the four turns made since DoEnter.
    EXPECT_EQ(inherited, 4);
    g.Grid.SetBusy(true);
    g.Grid.MouseWheel(-120, platform);
    EXPECT_EQ(g.Grid.CurLine(), 2);
}

TEST(GridSlider, ScrollCodesBecomeCommands) {
    struct Case {
        int Code;
        int Pos;
        int Line;
        int Top;
        int PosAfter;
    };
    // From line 7 in row 2 of the page 5..9; Pos is where the bar's own step would put the thumb.
    const Case cases[] = {
        {0, 6, 6, 5, 6}, {1, 8, 8, 5, 8},   {2, 6, 5, 5, 5}, {3, 8, 9, 5, 9}, {4, 12, 12, 8, 12},
        {4, 2, 2, 0, 2}, {5, 15, 7, 5, 15}, {8, 7, 7, 5, 7}, {6, 0, 7, 5, 7}, {7, 19, 7, 5, 7},
    };
    for (const Case& c : cases) {
        MouseGrid g;
        g.Show(5, 2);
        int pos = c.Pos;
        // The position goes in as the bar's proposal and comes back as the current line, so that
        // the thumb agrees with the cursor. Code 5 is the exception: 15 comes back untouched, the
        // line stays 7 and the slider's hint is not updated.
        g.Grid.SliderScroll(c.Code, pos);
        EXPECT_EQ(g.Grid.CurLine(), c.Line) << c.Code << " " << c.Pos;
        EXPECT_EQ(g.Grid.PageLines()[static_cast<size_t>(g.Grid.CurRow())], c.Line) << c.Code << " " << c.Pos;
        EXPECT_EQ(g.Grid.PageLines()[0], c.Top) << c.Code << " " << c.Pos;
        EXPECT_EQ(pos, c.PosAfter) << c.Code << " " << c.Pos;
        EXPECT_EQ(g.Host.FocusTaken, 1);
        EXPECT_EQ(g.Host.SliderHintUpdates, c.Code == 5 ? 0 : 1) << c.Code;
        EXPECT_FALSE(g.Grid.Busy());
    }
}

// A step of the bar that does not move the cursor by one line leaves the thumb on the current line.
TEST(GridSlider, TheThumbStaysOnTheCurrentLine) {
    struct Case {
        const char* Name;
        int Top;
        int Row;
        bool NewRecord;
        bool Busy;
        int Code;
        int Pos;
        int Line;
    };
    const Case cases[] = {
        {"up from the new-record line", 15, 4, true, false, 0, 18, 19},
        {"down in a busy grid", 5, 2, false, true, 1, 8, 7},
        {"up in a busy grid", 5, 2, false, true, 0, 6, 7},
    };
    for (const Case& c : cases) {
        MouseGrid g;
        g.Grid.CanEmpty = true;
        g.Show(c.Top, c.Row);
        if (c.NewRecord) g.Grid.TabCommand(40);
        ASSERT_EQ(g.Grid.NewRecordLine(), c.NewRecord) << c.Name;
        g.Grid.SetBusy(c.Busy);
        int pos = c.Pos;
        g.Grid.SliderScroll(c.Code, pos);
        EXPECT_EQ(g.Grid.CurLine(), c.Line) << c.Name;
        EXPECT_EQ(pos, c.Line) << c.Name;
    }
}

TEST(GridSlider, DroppingTheThumbSkipsHiddenLinesAndTellsTheOwner) {
    MouseGrid g;
    for (int line : {2, 3}) g.Grid.HideLine(line, true);
    int current = 0;
    g.Grid.TabOnKorCurrent = [&](TObject*) { ++current; };
    int pos = 5;
    g.Grid.SliderScroll(4, pos);
    EXPECT_EQ(g.Grid.CurLine(), 7) << "visible number 6 is line 7";
    EXPECT_EQ(g.Grid.PageLines()[static_cast<size_t>(g.Grid.PageRowCount() - 1)], 7) << "the bottom row";
    EXPECT_EQ(current, 1);
    EXPECT_EQ(g.Grid.EditIndex(), &g.Item(7));
    // A hidden line has no place on the slider, which -1 tells.
    EXPECT_EQ(g.Grid.LineToSliderPos(3), -1);
    // Twenty lines less the two hidden ones leave positions 0 to 17, so 40 names no line.
    pos = 40;
    g.Grid.SliderScroll(4, pos);
    EXPECT_EQ(g.Grid.CurLine(), 7) << "a position past the lines leaves the line";
    g.Grid.SetBusy(true);
    pos = 0;
    g.Grid.SliderScroll(4, pos);
    EXPECT_EQ(g.Grid.CurLine(), 7);
    g.Grid.SetBusy(false);
    // Peer: a grid made inside the form designer.
    TZTableCorePeer::SetDesign(g.Grid, true);
    g.Grid.SliderScroll(4, pos);
    EXPECT_EQ(g.Grid.CurLine(), 7);
}

} // namespace
