/*
 * Drives the grid by command codes and keys and checks where the cursor and page end up, what was
 * repainted and what the owner was told. Commands enter through TabCommand; KeyDown first adds the
 * modifiers to the key, drops menu shortcuts and refuses keys while the grid is busy. Cursor
 * moves, selection and refresh modes are handled by the grid, and other keys go to the owner's
 * TabOnKey, whose answer is the refresh mode. CommandGrid opens a page of known height and works
 * out from the recorded texts which kind of refresh ran. SelectGrid adds a log of selection events
 * and owner's keys.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "RowGrid.h"
#include "TableCorePeer.h"
#include "grid/CommandCodes.h"
#include "recfile/Raised.h"
#include "rtl/Exception.h"

namespace {

// Both ends are included: Range(1, 5) is 1, 2, 3, 4, 5, and a range whose end lies before its
// start is empty.
std::vector<int> Range(int from, int to) {
    std::vector<int> v;
    for (int i = from; i <= to; ++i) v.push_back(i);
    return v;
}

// What a command's refresh showed: none, the whole grid (mode 3), the new-record line (5), two rows
// (1), one row (6), or the rows of a re-laid page (the modes from 7 on).
enum class Shown { None, Whole, NewRecord, TwoRows, OneRow, Rows };

// The names stand in the order of the enumerators, which index them. Tests compare names rather
// than values so that a failure prints words.
const char* ShownName(Shown s) {
    static const char* names[] = {"none", "whole", "new-record", "two rows", "one row", "rows"};
    return names[static_cast<int>(s)];
}

// Lines of the test's texts on a page DataHeight pixels high, whose slider stands already; each text
// line is 20 pixels high.
struct CommandGrid : RowGrid {
    // The slider is set before the height, so that its coming cannot narrow the columns and re-lay
    // the page in the middle of a test. The default 100 pixels hold five lines of 20.
    explicit CommandGrid(const std::vector<std::string>& texts = OneLineTexts(20), int dataHeight = 100)
        : RowGrid(texts) {
        Open();
        Host.Slider = true;
        SetDataHeight(dataHeight);
        // Peer: the table opened by the test, not by TabOpen, made ready as TabOpen leaves it.
        TZTableCorePeer::SetReady(Grid, true);
    }
    // Runs the command and tells what its refresh painted.
    Shown Run(int cmd) {
        // The recorded texts must come from this command alone, because the answer is worked out
        // by counting them.
        ClearCanvas();
        const int presents = Host.Presents;
        EXPECT_TRUE(Grid.TabCommand(cmd));
        // A refresh ends by presenting the picture, so an unchanged count means that nothing was
        // painted.
        if (Host.Presents == presents) return Shown::None;
        // Every row of the fixture's kind draws its number once.
        int rows = 0;
        bool header = false;
        for (const auto& t : Host.Canvas.Texts) {
            header = header || t.Text == "Значення";
            rows += t.Text == "123456" ? 1 : 0;
        }
        // The header is tested before the rows are counted: on a page of one row a whole repaint
        // also draws a single number and would pass for one row.
        if (header) return Shown::Whole;
        // Tested before the counts as well, since a refresh that shows the new-record line may
        // draw any number of rows.
        if (Grid.NewRecordLine()) return Shown::NewRecord;
        if (rows == 2) return Shown::TwoRows;
        if (rows == 1) return Shown::OneRow;
        return Shown::Rows;
    }
    int Top() const { return Grid.PageLines()[0]; }
};

// Top and Row place the page and cursor before the command, so the starting line is Top + Row when
// no line is hidden. Line, TopAfter, Mode and NewRecord are what the command must leave.
struct MoveCase {
    const char* Name;
    int Top;
    int Row;
    int Cmd;
    int Line;
    int TopAfter;
    Shown Mode;
    bool NewRecord = false;
};

// Each case gets a new grid, so no move depends on the one before it.
void RunMoves(const std::vector<MoveCase>& cases, const std::vector<std::string>& texts, int height,
              bool canEmpty = false) {
    for (const MoveCase& c : cases) {
        CommandGrid g(texts, height);
        g.Grid.CanEmpty = canEmpty;
        g.Show(c.Top, c.Row);
        const Shown shown = g.Run(c.Cmd);
        EXPECT_EQ(g.Grid.CurLine(), c.Line) << c.Name;
        // The cursor's row and the current line are kept separately; this checks that they still
        // name the same line.
        EXPECT_EQ(g.Grid.PageLines()[static_cast<size_t>(g.Grid.CurRow())], c.Line) << c.Name;
        EXPECT_EQ(g.Top(), c.TopAfter) << c.Name;
        EXPECT_STREQ(ShownName(shown), ShownName(c.Mode)) << c.Name;
        EXPECT_EQ(g.Grid.NewRecordLine(), c.NewRecord) << c.Name;
    }
}

// Twenty lines, five whole rows a page.
TEST(GridCommand, MovesTheCursorAndThePage) {
    RunMoves(
        {
            {"Down inside the page", 0, 1, 40, 2, 0, Shown::TwoRows},
            {"Down to the last whole row", 0, 3, 40, 4, 0, Shown::TwoRows},
            {"Down from the last row scrolls", 0, 4, 40, 5, 2, Shown::Whole},
            {"Down on the last line", 15, 4, 40, 19, 15, Shown::None},
            {"Up inside the page", 5, 2, 38, 6, 5, Shown::TwoRows},
            {"Up from the top row scrolls a line", 5, 0, 38, 4, 4, Shown::Whole},
            {"Up on the first line", 0, 0, 38, 0, 0, Shown::None},
            {"PgUp to the top row", 5, 3, 33, 5, 5, Shown::TwoRows},
            {"PgUp from the top row", 10, 0, 33, 5, 5, Shown::Whole},
            {"PgUp to the first page", 3, 0, 33, 0, 0, Shown::Whole},
            {"PgUp on the first line", 0, 0, 33, 0, 0, Shown::None},
            {"PgDn to the last row", 0, 1, 34, 4, 0, Shown::TwoRows},
            {"PgDn from the last row", 0, 4, 34, 7, 4, Shown::Whole},
            {"PgDn near the end fills the page", 13, 4, 34, 19, 15, Shown::Whole},
            {"PgDn on the last line", 15, 4, 34, 19, 15, Shown::None},
            {"Ctrl+PgUp", 10, 2, 545, 0, 0, Shown::Whole},
            {"Ctrl+PgUp on the first line", 0, 0, 545, 0, 0, Shown::Whole},
            {"Ctrl+PgDn", 0, 1, 546, 19, 15, Shown::Whole},
            {"Ctrl+PgDn on the last line", 15, 4, 546, 19, 15, Shown::None},
            {"24 repaints", 3, 2, 24, 5, 3, Shown::Whole},
            {"Home keeps the line", 3, 2, 36, 5, 3, Shown::OneRow},
            {"End keeps the line", 3, 2, 35, 5, 3, Shown::OneRow},
            {"Right keeps the line", 3, 2, 39, 5, 3, Shown::OneRow},
            {"Left at column 0", 3, 2, 37, 5, 3, Shown::None},
            {"An owner's key without a handler", 3, 2, 13, 5, 3, Shown::None},
        },
        OneLineTexts(20), 100);
}

// Five lines of two text lines each: two whole rows a page and a third cut by the bottom.
TEST(GridCommand, MovesOverACutRow) {
    const std::vector<std::string> tall(5, "a#b");
    RunMoves(
        {
            {"Down to the row above the cut one", 0, 0, 40, 1, 0, Shown::TwoRows},
            {"Down into the cut row scrolls", 0, 1, 40, 2, 1, Shown::Whole},
            {"PgDn stops above the cut row", 0, 0, 34, 1, 0, Shown::TwoRows},
            {"Down on the last line in a cut row", 2, 2, 40, 4, 3, Shown::Whole},
            {"Ctrl+PgDn shows the end whole", 0, 0, 546, 4, 3, Shown::Whole},
        },
        tall, 100);
}

// Twenty lines on a page of one row.
TEST(GridCommand, MovesOnAPageOfOneRow) {
    // A page of one row must still turn by one line: its first row is also its last, and a step of
    // page height less one would be 0.
    RunMoves(
        {
            {"PgDn", 3, 0, 34, 4, 4, Shown::Whole},
            {"PgDn on the last line", 19, 0, 34, 19, 19, Shown::None},
            {"PgUp", 3, 0, 33, 2, 2, Shown::Whole},
            {"Down", 3, 0, 40, 4, 4, Shown::Whole},
        },
        OneLineTexts(20), 20);
}

TEST(GridCommand, InternalCodesRunTheirRefreshModes) {
    // Target is the line handed over by SetTargetLine before the command; Page and Line are the
    // page and current line expected after it.
    struct Case {
        int Cmd;
        int Top;
        int Row;
        int Target;
        std::vector<int> Page;
        int Line;
        bool Remeasures;
    };
    // 2053 mode 10, 2054 mode 12, 2055 mode 11, 2056 mode 13, 2057 mode 15, 2058 mode 14, 2059 mode 16.
    const Case cases[] = {
        {2053, 5, 2, 0, Range(1, 5), 5, false},     {2054, 5, 2, 0, Range(0, 4), 0, false},
        {2055, 5, 2, 0, Range(0, 4), 0, true},      {2056, 5, 2, 0, Range(5, 9), 5, false},
        {2057, 0, 0, 12, Range(8, 12), 12, false},  {2058, 0, 0, 12, Range(8, 12), 12, true},
        {2059, 0, 0, 12, Range(12, 16), 12, false},
    };
    for (const Case& c : cases) {
        CommandGrid g;
        g.Show(c.Top, c.Row);
        g.Grid.SetTargetLine(c.Target);
        // A line off every page keeps a height until the row heights are reset.
        g.Item(19).RowHeight = 77;
        g.Run(c.Cmd);
        EXPECT_EQ(g.Page(), c.Page) << c.Cmd;
        EXPECT_EQ(g.Grid.CurLine(), c.Line) << c.Cmd;
        EXPECT_EQ(g.Item(19).RowHeight == 0, c.Remeasures) << c.Cmd << ": row heights reset";
    }
}

// Command 30 lays the page again from its top line, 31 from the current line.
TEST(GridCommand, RelaysThePageFromItsTopOrFromTheCurrentLine) {
    CommandGrid g;
    g.Show(5, 2);
    EXPECT_STREQ(ShownName(g.Run(30)), "none") << "30 re-lays without a refresh";
    EXPECT_EQ(g.Grid.CurRow(), 2);
    // Peer: a current line off the page's rows, as a drag of the slider leaves it.
    TZTableCorePeer::Page(g.Grid).SetLine(18);
    EXPECT_STREQ(ShownName(g.Run(31)), "whole");
    EXPECT_EQ(g.Page(), Range(15, 19)) << "the end of the table fills the page";
    EXPECT_EQ(g.Grid.CurLine(), 18);
    // The table has twenty lines, so 40 lies past its end.
    TZTableCorePeer::Page(g.Grid).SetLine(40);
    g.Run(31);
    EXPECT_EQ(g.Grid.CurLine(), 19) << "clamped to the last line";

    // Without lines there is nothing to lay out: both commands go to the new-record line, and both
    // ends of the table count as shown.
    for (int cmd : {30, 31}) {
        CommandGrid empty(std::vector<std::string>{});
        empty.Grid.CanEmpty = true;
        EXPECT_STREQ(ShownName(empty.Run(cmd)), "new-record") << cmd;
        EXPECT_TRUE(empty.Grid.FirstLineShown() && empty.Grid.LastLineShown()) << cmd;
        EXPECT_EQ(empty.Grid.PageRowCount(), 0) << cmd;
    }
}

// A hidden line above the current one on the page takes no row: the cursor stays on its line.
TEST(GridCommand, RelayingKeepsTheCurrentLineOverHiddenLines) {
    struct Case {
        int Cmd;
        int Top;
        int Row;
        int Hidden;
        int Line;
    };
    const Case cases[] = {{30, 5, 3, 6, 8}, {31, 10, 4, 17, 18}};
    for (const Case& c : cases) {
        CommandGrid g;
        g.Grid.HideLine(c.Hidden, true);
        g.Show(c.Top, c.Row);
        // Peer: a current line off the page's rows, as a drag of the slider leaves it.
        TZTableCorePeer::Page(g.Grid).SetLine(c.Line);
        g.Run(c.Cmd);
        EXPECT_EQ(g.Grid.PageLines()[static_cast<size_t>(g.Grid.CurRow())], c.Line) << c.Cmd;
    }
}

TEST(GridCommand, MovesAcrossColumnsOnlyInCellMode) {
    struct Case {
        bool TabType;
        int Column;
        int Cmd;
        int After;
    };
    // Of the two columns, Right (39) and End (35) stop at 1, Left (37) and Home (36) at 0. With
    // TabType set the whole line is current and the keys leave the column alone.
    const Case cases[] = {{false, 0, 39, 1}, {false, 1, 39, 1}, {false, 1, 37, 0}, {false, 0, 37, 0},
                          {false, 0, 35, 1}, {false, 1, 36, 0}, {true, 0, 39, 0},  {true, 1, 36, 1},
                          {true, 0, 35, 0},  {true, 1, 37, 1}};
    for (const Case& c : cases) {
        CommandGrid g;
        g.Grid.SetTabType(c.TabType);
        g.Show(0, 1);
        g.Grid.SetCurColumn(c.Column);
        g.Run(c.Cmd);
        EXPECT_EQ(g.Grid.CurColumn(), c.After) << c.TabType << " " << c.Column << " " << c.Cmd;
        EXPECT_EQ(g.Grid.CurLine(), 1);
    }
    CommandGrid g;
    g.Grid.SetCurColumn(1);
    // The index is checked before it is stored, so the exception leaves the column at 1.
    EXPECT_EQ(Raised([&] { g.Grid.SetCurColumn(-1); }).Message, "List index out of bounds (-1)");
    EXPECT_EQ(g.Grid.CurColumn(), 1) << "a refused column leaves the current one";
}

TEST(GridCommand, ALockedColumnStaysAtTheFirst) {
    struct Case {
        int Column;
        int Cmd;
        bool Refreshed;
    };
    // From column 0 no key moves or repaints. From column 1, where SetCurColumn put the cursor in
    // spite of the lock, each of the four keys brings it back to 0, Right and End included.
    const Case cases[] = {{0, 39, false}, {0, 35, false}, {0, 37, false}, {0, 36, false},
                          {1, 37, true},  {1, 39, true},  {1, 35, true},  {1, 36, true}};
    for (const Case& c : cases) {
        CommandGrid g;
        g.Grid.SetTabType(false);
        g.Grid.ColumnLock = 1;
        g.Show(0, 1);
        g.Grid.SetCurColumn(c.Column);
        const bool refreshed = g.Run(c.Cmd) != Shown::None;
        EXPECT_EQ(g.Grid.CurColumn(), 0) << c.Column << " " << c.Cmd;
        EXPECT_EQ(refreshed, c.Refreshed) << c.Column << " " << c.Cmd;
        EXPECT_EQ(g.Grid.CurLine(), 1);
    }
}

TEST(GridCommand, DownAtTheEndGoesToTheNewRecordLineOfAGridThatMayBeEmpty) {
    CommandGrid g;
    g.Grid.CanEmpty = true;
    g.Show(15, 4);
    EXPECT_STREQ(ShownName(g.Run(40)), "new-record");
    EXPECT_TRUE(g.Grid.NewRecordLine());
    EXPECT_EQ(g.Page(), Range(16, 19)) << "the page moved up to make room for the band";
    EXPECT_STREQ(ShownName(g.Run(40)), "none") << "nothing below the new-record line";
    const TRect& d = g.Grid.DataRect();
    // The entry after the last row's top is where the band begins. It is read before Up, which
    // lays the page anew.
    const int bottom = d.Top + g.Grid.RowTops()[static_cast<size_t>(g.Grid.PageRowCount())];
    // Up leaves the band for the last line itself, not for the line above it.
    EXPECT_STREQ(ShownName(g.Run(38)), "whole");
    EXPECT_FALSE(g.Grid.NewRecordLine());
    EXPECT_EQ(g.Grid.CurLine(), 19);
    EXPECT_EQ(g.BrushOfFill({d.Left, bottom, d.Right + 1, d.Bottom}), g.Grid.ColorTab()[8])
        << "the band erased";

    CommandGrid pg;
    pg.Grid.CanEmpty = true;
    pg.Show(15, 4);
    pg.Run(40);
    EXPECT_STREQ(ShownName(pg.Run(33)), "whole") << "PgUp leaves the new-record line too";
    EXPECT_EQ(pg.Grid.CurLine(), 19);
    EXPECT_FALSE(pg.Grid.NewRecordLine());

    CommandGrid selecting;
    selecting.Grid.CanEmpty = true;
    selecting.Show(15, 4);
    selecting.Grid.CanSelect = true;
    selecting.Run(45);
    ASSERT_TRUE(selecting.Grid.Select());
    EXPECT_STREQ(ShownName(selecting.Run(40)), "none") << "a running selection stays on the last line";
}

// Five lines filling the page whole, without a slider: the band below the last one pushes the first
// off the page, and the slider that this brings re-lays the page for its narrower columns.
TEST(GridCommand, DownToTheNewRecordLineStaysThereWhenASliderComes) {
    // A plain RowGrid is used because CommandGrid starts with the slider in place, and here it has
    // to come during the command.
    RowGrid g(OneLineTexts(5));
    g.Grid.CanEmpty = true;
    g.Open();
    g.SetDataHeight(100);
    // Lays the page at the new height: five lines of 20 pixels fill the 100 exactly, so no slider
    // is needed yet.
    g.Grid.Refresh(rfRemeasureFirst, 0, true);
    ASSERT_FALSE(g.Host.Slider);
    int current = 0;
    g.Grid.TabOnKorCurrent = [&](TObject*) { ++current; };
    for (int i = 0; i < 4; ++i) g.Grid.TabCommand(40);
    ASSERT_EQ(g.Grid.CurLine(), 4);
    current = 0;
    g.ClearCanvas();
    g.Grid.TabCommand(40);
    ASSERT_TRUE(g.Host.Slider);
    EXPECT_TRUE(g.Grid.NewRecordLine());
    EXPECT_EQ(g.Grid.CurLine(), 4);
    // The page is laid twice, before and after the slider comes, yet the owner hears of the
    // current line once.
    EXPECT_EQ(current, 1);
    // The band follows the last row, so its slot is the row count; it is 16 pixels high, filled in
    // the current line's colour.
    EXPECT_EQ(g.BrushOfFill(g.RowBand(g.Grid.PageRowCount(), 16)), g.Grid.CurLineBack())
        << "the band is shown";
}

TEST(GridCommand, DownSkipsHiddenLines) {
    CommandGrid g;
    for (int line : {5, 17, 18, 19}) g.Grid.HideLine(line, true);
    g.Show(0, 4);
    g.Run(40);
    EXPECT_EQ(g.Grid.CurLine(), 6) << "line 5 is hidden";
    // The page holds five visible lines, the hidden one taking no row.
    EXPECT_EQ(g.Page(), (std::vector<int>{2, 3, 4, 6, 7}));
    g.Show(12, 4);
    EXPECT_EQ(g.Grid.CurLine(), 16);
    EXPECT_STREQ(ShownName(g.Run(40)), "none") << "only hidden lines follow: as on the last line";
    g.Grid.CanEmpty = true;
    EXPECT_STREQ(ShownName(g.Run(40)), "new-record");
}

// Events of the marking protocol, as "status:line".
struct SelectGrid : CommandGrid {
    // The handlers capture this and read the answers when called, so a test may change StartAnswer
    // or EndAnswer after construction.
    SelectGrid() {
        Grid.CanSelect = true;
        Grid.TabOnStartEndSelect = [this](TObject* sender, etpslSelect status, int line) {
            EXPECT_EQ(sender, Grid.Sender);
            Events.push_back(std::to_string(status) + ":" + std::to_string(line));
            // Only the start and the end of a selection can be refused; the other statuses report
            // something and are answered true.
            return status == etpslStart ? StartAnswer : status == etpslEnd ? EndAnswer : true;
        };
        // Records the keys the grid passes on, which shows whether it kept a selection key for
        // itself.
        Grid.TabOnKey = [this](TObject*, uint16_t key) -> TRefreshMode {
            Keys.push_back(key);
            return rfNone;
        };
    }
    // Reads the flag of each line rather than the grid's counter, so that MarkedCount can be
    // checked against it.
    std::vector<int> Marked() {
        std::vector<int> v;
        for (int i = 0; i < Grid.LineCount(); ++i)
            if ((Item(i).Flags & tif_Marked) != 0) v.push_back(i);
        return v;
    }
    std::vector<std::string> Events;
    std::vector<uint16_t> Keys;
    bool StartAnswer = true;
    bool EndAnswer = true;
};

TEST(GridSelect, InsertStartsAndEndsASelection) {
    struct Case {
        const char* Name;
        bool Start;
        bool End;
        std::vector<int> Marked;
        std::vector<std::string> Events;
    };
    const Case cases[] = {
        {"both answered yes", true, true, Range(1, 4), {"0:0", "1:4", "2:4"}},
        {"the end refused", true, false, {}, {"0:0", "1:4"}},
        {"the start refused", false, true, {}, {"0:0", "0:0"}},
    };
    for (const Case& c : cases) {
        SelectGrid g;
        g.StartAnswer = c.Start;
        g.EndAnswer = c.End;
        g.Show(0, 1);
        // Insert repaints the whole grid even when the owner refuses.
        EXPECT_STREQ(ShownName(g.Run(45)), "whole") << c.Name;
        EXPECT_EQ(g.Grid.Select(), c.Start) << c.Name;
        g.Run(40);
        g.Run(40);
        EXPECT_STREQ(ShownName(g.Run(40)), c.Start ? "rows" : "two rows")
            << c.Name << ": a running selection repaints the growing range";
        EXPECT_STREQ(ShownName(g.Run(45)), "whole") << c.Name;
        EXPECT_FALSE(g.Grid.Select()) << c.Name;
        EXPECT_EQ(g.Marked(), c.Marked) << c.Name;
        EXPECT_EQ(g.Grid.MarkedCount(), static_cast<int>(c.Marked.size())) << c.Name;
        EXPECT_EQ(g.Events, c.Events) << c.Name;
        EXPECT_TRUE(g.Keys.empty()) << c.Name;
    }
    SelectGrid again;
    again.Show(0, 2);
    again.Run(45);
    again.Run(45);
    again.Events.clear();
    again.Run(45);
    EXPECT_EQ(again.Events, (std::vector<std::string>{"0:2"})) << "the next start is told the last anchor";
}

TEST(GridSelect, DeleteEscAndShiftY) {
    SelectGrid g;
    g.Show(0, 1);
    g.Run(45);
    g.Run(40);
    g.Run(45);
    ASSERT_EQ(g.Marked(), (std::vector<int>{1, 2}));
    g.Events.clear();
    // Delete (46) takes the marks off the whole table and reports status 4 with the current line.
    EXPECT_STREQ(ShownName(g.Run(46)), "whole");
    EXPECT_TRUE(g.Marked().empty());
    EXPECT_EQ(g.Grid.MarkedCount(), 0);
    EXPECT_EQ(g.Events, (std::vector<std::string>{"4:2"}));

    g.Run(45);
    g.Events.clear();
    // Breaking off a running selection reports status 3 and skips the marking, so the end is not
    // asked.
    EXPECT_STREQ(ShownName(g.Run(795)), "whole");
    EXPECT_FALSE(g.Grid.Select());
    EXPECT_TRUE(g.Marked().empty()) << "Alt+Ctrl+Esc marks nothing";
    EXPECT_EQ(g.Events, (std::vector<std::string>{"3:2"}));
    g.Run(795);
    // The list holds 795 alone: the Insert and Delete commands above were the grid's own and did
    // not reach the owner.
    EXPECT_EQ(g.Keys, (std::vector<uint16_t>{795})) << "without a selection the key is the owner's";

    g.Item(3).ExtFlags |= tix_NoMark;
    g.Grid.HideLine(7, true);
    // Peer: a line marked where it stands, with no cursor moved over it.
    TZTableCorePeer::Index(g.Grid).Mark(0, true);
    g.Events.clear();
    EXPECT_STREQ(ShownName(g.Run(1024 + 'Y')), "whole");
    std::vector<int> all = Range(0, 19);
    all.erase(std::find(all.begin(), all.end(), 7));
    all.erase(std::find(all.begin(), all.end(), 3));
    EXPECT_EQ(g.Marked(), all);
    EXPECT_EQ(g.Grid.MarkedCount(), 18);
    EXPECT_TRUE(g.Events.empty()) << "Shift+Y reports nothing";
    g.Grid.NotVisSelect = true;
    g.Grid.SelectAll();
    EXPECT_EQ(g.Grid.MarkedCount(), 19) << "hidden lines too, and the count starts from 0";
}

TEST(GridSelect, WithoutCanSelectTheKeysAreTheOwners) {
    SelectGrid g;
    g.Grid.CanSelect = false;
    g.Show(0, 1);
    // Nothing is painted because the owner's handler answers rfNone.
    for (int cmd : {45, 46, 1024 + 'Y', 795}) EXPECT_STREQ(ShownName(g.Run(cmd)), "none") << cmd;
    EXPECT_EQ(g.Keys, (std::vector<uint16_t>{45, 46, 1024 + 'Y', 795}));
    EXPECT_TRUE(g.Events.empty());
    EXPECT_TRUE(g.Marked().empty());

    SelectGrid empty;
    empty.Grid.CanEmpty = true;
    empty.Show(15, 4);
    empty.Run(40);
    ASSERT_TRUE(empty.Grid.NewRecordLine());
    // CanSelect is on here, but there is no line under the cursor to start from, so the owner is
    // not even asked.
    for (int cmd : {45, 1024 + 'Y'}) EXPECT_STREQ(ShownName(empty.Run(cmd)), "none") << cmd;
    EXPECT_TRUE(empty.Events.empty()) << "nothing is marked from the new-record line";
}

TEST(GridSelect, ARangeTakesWholeBlocksAndChildren) {
    SelectGrid g;
    g.Item(3).Flags |= tif_BlockFirst;
    g.Item(4).Flags |= tif_BlockInner;
    g.Item(5).Flags |= tif_BlockLast;
    g.Item(8).Flags |= tif_BlockFirst;
    g.Item(9).Flags |= tif_BlockLast;
    g.Item(9).Level = 1;
    for (int line : {10, 11}) g.Item(line).Level = 2;
    g.Item(12).Level = 3;
    g.Item(13).Level = 1;
    g.Item(6).ExtFlags |= tix_NoMark;
    g.Grid.HideLine(7, true);
    g.Show(4, 3);
    ASSERT_EQ(g.Grid.CurLine(), 8);
    // Peer: the anchor an ended selection left on line 4, with the cursor on line 8.
    TZTableCorePeer::SetSelectAnchor(g.Grid, 4);
    g.Grid.MarkRange(true);
    EXPECT_EQ(g.Marked(), (std::vector<int>{3, 4, 5, 8, 9, 10, 11, 12}));
    EXPECT_EQ(g.Grid.MarkedCount(), 8);
    g.Grid.MarkRange(true);
    EXPECT_EQ(g.Grid.MarkedCount(), 8) << "marked lines are not counted twice";
    // Unmarking grows the range by the same rules, or marks would remain on lines outside 4 to 8.
    g.Grid.MarkRange(false);
    EXPECT_TRUE(g.Marked().empty());
    EXPECT_EQ(g.Grid.MarkedCount(), 0);
}

TEST(GridKeys, OwnersKeysGoToTabOnKeyWithTheMenusAround) {
    CommandGrid g;
    g.Show(0, 0);
    std::vector<std::string> calls;
    g.Grid.TabOnSetEnbMnu = [&](TObject*) { calls.push_back("menus"); };
    g.Grid.TabOnKey = [&](TObject*, uint16_t key) -> TRefreshMode {
        calls.push_back(std::to_string(key));
        return key == 113 ? rfRepaint : rfNone;
    };
    // The answer rfNone paints nothing, while the rfRepaint given for 113 draws the grid whole.
    EXPECT_STREQ(ShownName(g.Run(13)), "none");
    EXPECT_STREQ(ShownName(g.Run(113)), "whole") << "the handler's answer is the refresh mode";
    calls.clear();
    g.Run(13);
    g.Run(27);
    g.Run(45);
    // For 13 and 27 the menus are updated before the handler and after it. Insert, the owner's key
    // while CanSelect is off, has them updated only afterwards.
    EXPECT_EQ(calls,
              (std::vector<std::string>{"menus", "13", "menus", "menus", "27", "menus", "45", "menus"}));
    // Peer: a grid whose opening has not finished, with its lines standing.
    TZTableCorePeer::SetReady(g.Grid, false);
    calls.clear();
    g.Run(114);
    // Until the grid is ready the handler still gets its key, but the menus are left alone.
    EXPECT_EQ(calls, (std::vector<std::string>{"114"}));

    TestGrid closed;
    int asked = 0;
    closed.Grid.TabOnKey = [&](TObject*, uint16_t) -> TRefreshMode {
        ++asked;
        return rfRepaint;
    };
    // The command counts as handled even though there is no table to run it on.
    EXPECT_TRUE(closed.Grid.TabCommand(13));
    EXPECT_EQ(closed.Grid.CallTabOnKey(13), rfNone);
    EXPECT_EQ(asked, 0) << "a grid without a table asks nothing";
}

TEST(GridKeys, KeyDownRunsTheKeyWithItsModifiers) {
    struct Case {
        uint16_t Key;
        TShiftState Shift;
        int Line;
        uint16_t KeyAfter;
    };
    const Case cases[] = {
        {40, 0, 2, 40},         {34, ssCtrl, 19, 546}, {33, ssCtrl, 0, 545},
        {38, ssShift, 1, 1062}, {16, ssShift, 1, 0},   {17, ssCtrl, 1, 0},
    };
    for (const Case& c : cases) {
        CommandGrid g;
        g.Show(0, 1);
        uint16_t key = c.Key;
        g.Grid.KeyDown(key, c.Shift);
        EXPECT_EQ(g.Grid.CurLine(), c.Line) << c.Key << " " << c.Shift;
        EXPECT_EQ(key, c.KeyAfter) << c.Key << " " << c.Shift;
        EXPECT_FALSE(g.Grid.Busy());
    }
}

TEST(GridKeys, MenuShortcutsAndABusyGridDropTheKey) {
    CommandGrid g;
    g.Show(0, 1);
    std::vector<uint16_t> keys;
    g.Grid.TabOnKey = [&](TObject*, uint16_t key) -> TRefreshMode {
        keys.push_back(key);
        return rfNone;
    };
    const int32_t shortcuts[] = {static_cast<int32_t>(scCtrl | 'S'), 113};
    g.Grid.ShortCutList = shortcuts;
    // The length is given in bytes, not in entries.
    g.Grid.ShortCutListBytes = sizeof shortcuts;
    for (auto [key, shift] : {std::pair<uint16_t, TShiftState>{'S', ssCtrl}, {113, 0}}) {
        uint16_t k = key;
        g.Grid.KeyDown(k, shift);
        // The key is set to 0 so that nothing later handles what belongs to the menu.
        EXPECT_EQ(k, 0);
    }
    uint16_t s = 'S';
    g.Grid.KeyDown(s, 0);
    EXPECT_EQ(keys, (std::vector<uint16_t>{'S'})) << "only the listed combinations are the menu's";
    // A busy grid also clears the key, so Down does not move the cursor once the grid is free
    // again.
    g.Grid.SetBusy(true);
    uint16_t down = 40;
    g.Grid.KeyDown(down, 0);
    EXPECT_EQ(down, 0);
    EXPECT_EQ(g.Grid.CurLine(), 1);
    g.Grid.SetBusy(false);
    g.Grid.TabOnKey = [&](TObject*, uint16_t) -> TRefreshMode { throw std::runtime_error("handler"); };
    uint16_t enter = 13;
    // KeyDown marks the grid busy while the command runs; unless that is undone when an exception
    // passes through, the grid would refuse later keys.
    EXPECT_THROW(g.Grid.KeyDown(enter, 0), std::runtime_error);
    EXPECT_FALSE(g.Grid.Busy()) << "a failing handler leaves the grid responsive";
}

TEST(GridFocus, EnteringAndLeaving) {
    CommandGrid g;
    g.Show(0, 2);
    int current = 0;
    int menus = 0;
    int exits = 0;
    g.Grid.TabOnKorCurrent = [&](TObject*) { ++current; };
    g.Grid.TabOnSetEnbMnu = [&](TObject*) { ++menus; };
    g.Grid.TabOnExit = [&](TObject*) {
        ++exits;
        return true;
    };
    // An answer of true says that the owner has dealt with the entering, so the grid takes neither
    // focus nor the focused colours.
    g.Grid.TabOnEnter = [&](TObject*) { return true; };
    g.Grid.DoEnter();
    EXPECT_FALSE(g.Grid.HasFocus()) << "the owner's enter handling replaced the grid's";
    EXPECT_EQ(g.Grid.CurLineBack(), g.Grid.ColorTab()[12]);
    g.Grid.TabOnEnter = nullptr;
    // The header's colour below has to come from the repaint on entering, not from Show.
    g.ClearCanvas();
    g.Grid.DoEnter();
    EXPECT_TRUE(g.Grid.HasFocus());
    EXPECT_EQ(g.Grid.CurLineBack(), g.Grid.ColorTab()[9]);
    EXPECT_EQ(g.Grid.CurCellBack(), g.Grid.ColorTab()[11]);
    EXPECT_EQ(g.ColourOfText("Значення"), g.Grid.ColorTab()[0]) << "the grid was repainted";
    EXPECT_EQ(current, 2) << "once by the refresh, once on entering";
    EXPECT_EQ(menus, 2);
    EXPECT_EQ(g.Grid.EditIndex(), &g.Item(2));
    g.Grid.DoExit();
    EXPECT_FALSE(g.Grid.HasFocus());
    // Leaving swaps the current line's and cell's colours, 9 and 11 with focus, for 12 and 13.
    EXPECT_EQ(g.Grid.CurLineBack(), g.Grid.ColorTab()[12]);
    EXPECT_EQ(g.Grid.CurCellBack(), g.Grid.ColorTab()[13]);
    EXPECT_EQ(exits, 1);

    CommandGrid empty(std::vector<std::string>{});
    empty.Grid.TabOnSetEnbMnu = [&](TObject*) { ++menus; };
    menus = 0;
    const int presents = empty.Host.Presents;
    empty.Grid.DoEnter();
    // CanEmpty is not set here: entering a table without lines leads to the new-record line all
    // the same.
    EXPECT_TRUE(empty.Grid.NewRecordLine());
    EXPECT_EQ(menus, 1);
    EXPECT_GT(empty.Host.Presents, presents);

    TestGrid closed;
    closed.Grid.TabOnExit = [&](TObject*) {
        ++exits;
        return true;
    };
    closed.Grid.DoEnter();
    // A grid without a table takes the focus on entering, but DoExit returns before asking the
    // owner or giving it up.
    EXPECT_TRUE(closed.Grid.HasFocus());
    closed.Grid.DoExit();
    EXPECT_TRUE(closed.Grid.HasFocus()) << "leaving a grid without a table changes nothing";
    EXPECT_EQ(exits, 1);
}

// Lines deleted without a refresh (WriteRecord mode 1) leave the page naming lines that went: a
// cursor command then moves over the lines the index holds, and the page it shows names only them.
TEST(GridCommand, ACommandOnAPageWhoseLinesWentShowsTheLinesLeft) {
    for (int cmd : {kKeyDown, kKeyUp, kKeyPageDown, kKeyPageUp, kKeyCtrlPageUp, kKeyCtrlPageDown}) {
        CommandGrid g;
        g.Show(15, 4);
        for (int line = 10; g.Grid.LineCount() > 10;) g.Grid.WriteRecord(1, &line, nullptr, false, false);
        // Catching the exception here names the command that raised it and lets the other commands
        // run.
        try {
            g.Grid.TabCommand(cmd);
        } catch (const Exception& e) {
            ADD_FAILURE() << cmd << " raised " << e.Message;
        }
        EXPECT_GT(g.Grid.PageRowCount(), 0) << cmd;
        for (int line : g.Page()) EXPECT_LT(line, g.Grid.LineCount()) << cmd;
        EXPECT_LT(g.Grid.CurLine(), g.Grid.LineCount()) << cmd;
    }
    CommandGrid g;
    g.Show(15, 4);
    for (int line = 10; g.Grid.LineCount() > 10;) g.Grid.WriteRecord(1, &line, nullptr, false, false);
    // The target is set after the deletions and names a line that is left, so bringing the stale
    // current line back into range must not replace it.
    g.Grid.SetTargetLine(3);
    g.Grid.TabCommand(kCmdKeepTarget);
    EXPECT_EQ(g.Grid.CurLine(), 3) << "the line a caller's target names is shown";
}

} // namespace
