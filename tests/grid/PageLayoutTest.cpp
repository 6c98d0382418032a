/*
 * Lays out pages of table lines at chosen heights and checks which lines get a row and what the
 * grid then reports about the first line, the last line and the last row. A RowGrid is built from
 * texts and opened before it is used, and a data height is set before LayoutPage runs, because the
 * expected rows follow from dividing that height by the row heights. The later tests hide lines,
 * which changes both the numbering and the pages, and replace a view and its edit context to see
 * them restored.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RowGrid.h"
#include "TableCorePeer.h"

namespace {

// Both ends are included, so Range(5, 9) gives five lines; a from above to gives an empty vector.
std::vector<int> Range(int from, int to) {
    std::vector<int> v;
    for (int i = from; i <= to; ++i) v.push_back(i);
    return v;
}

// Ten lines of one 20-pixel text line each, but for the texts given at their places.
std::vector<std::string> TenLines(std::vector<std::pair<int, std::string>> special = {}) {
    std::vector<std::string> t = OneLineTexts(10);
    // The place is used unchecked, so a special text must name a line from 0 to 9.
    for (const auto& [line, text] : special) t[static_cast<size_t>(line)] = text;
    return t;
}

TEST(GridPageLayout, PagesByDirectionHeightAndGridLines) {
    struct Case {
        const char* Name;
        std::vector<std::string> Texts;
        int Height;
        bool HorLine;
        int Start;
        bool Backward;
        bool FillUp;
        std::vector<int> Page;
        bool LastWhole;
        bool FirstShown;
        bool LastShown;
    };
    const Case cases[] = {
        {"five rows fill the page exactly", TenLines(), 100, false, 0, false, false, Range(0, 4), false, true,
         false},
        {"a cut last row stays", TenLines({{5, "а#б"}}), 125, false, 0, false, false, Range(0, 5), false,
         true, false},
        {"the grid line counts above the first row", TenLines(), 105, true, 0, false, false, Range(0, 4),
         false, true, false},
        {"a row cut by one pixel of grid lines", TenLines(), 104, true, 0, false, false, Range(0, 4), false,
         true, false},
        {"backward from the last line", TenLines(), 110, false, 9, true, false, Range(5, 9), true, false,
         true},
        {"backward drops a row that is not whole", TenLines({{4, "а#б"}}), 125, false, 9, true, false,
         Range(5, 9), true, false, true},
        {"backward, then forward below the start", TenLines(), 150, false, 3, true, false, Range(0, 6), false,
         true, false},
        {"backward, then forward to the end", TenLines(), 200, false, 3, true, false, Range(0, 9), true, true,
         true},
        {"forward to the end", TenLines(), 100, false, 7, false, false, Range(7, 9), true, false, true},
        {"forward to the end fills up", TenLines(), 100, false, 7, false, true, Range(5, 9), true, false,
         true},
        {"a table all on the page", OneLineTexts(3), 100, false, 0, false, true, Range(0, 2), true, true,
         true},
        {"a short page of a short table fills up", OneLineTexts(3), 100, false, 1, false, true, Range(0, 2),
         true, true, true},
        {"a row whose first line does not fit is left out", TenLines({{2, "а#б"}}), 55, false, 0, false,
         false, Range(0, 1), false, true, false},
        {"a tall row whose first line fits is cut", TenLines({{2, "а#б#в"}}), 70, false, 0, false, false,
         Range(0, 2), false, true, false},
    };
    for (const Case& c : cases) {
        RowGrid g(c.Texts);
        g.Open();
        g.SetDataHeight(c.Height);
        g.Grid.HorLine = c.HorLine;
        g.Grid.LayoutPage(c.Start, c.Backward, c.FillUp);
        EXPECT_EQ(g.Page(), c.Page) << c.Name;
        EXPECT_EQ(g.Grid.LastRowWhole(), c.LastWhole) << c.Name;
        EXPECT_EQ(g.Grid.FirstLineShown(), c.FirstShown) << c.Name;
        EXPECT_EQ(g.Grid.LastLineShown(), c.LastShown) << c.Name;
        EXPECT_FALSE(g.Grid.NewRecordLine()) << c.Name;
    }
}

// A result of 0 has two meanings here. A start outside the index is turned away and leaves the
// new-record state alone, while a layout that runs and finds no room for a row puts the cursor on
// the new-record line. That is why the test leaves that line first: otherwise the check for false
// could not tell the two apart.
TEST(GridPageLayout, EmptyResults) {
    RowGrid g(TenLines());
    g.Open();
    g.SetDataHeight(100);
    // Peer: the cursor off the new-record line with no page laid, which no refresh leaves.
    TZTableCorePeer::Page(g.Grid).LeaveNewRecord();
    for (int start : {-1, 10}) {
        EXPECT_EQ(g.Grid.LayoutPage(start, false, false), 0) << start;
        EXPECT_FALSE(g.Grid.NewRecordLine()) << "a start outside the index changes nothing else";
        EXPECT_TRUE(g.Grid.LastLineShown() && g.Grid.LastRowWhole() && !g.Grid.FirstLineShown());
    }
    g.SetDataHeight(10);
    EXPECT_EQ(g.Grid.LayoutPage(0, false, false), 0) << "no line's first text line fits";
    EXPECT_TRUE(g.Grid.NewRecordLine());
    g.SetDataHeight(100);
    // The data height is back at 100, so the 0 expected here comes from the control's own height.
    g.Host.Height = 0;
    EXPECT_EQ(g.Grid.LayoutPage(0, false, false), 0) << "a control without height";
}

TEST(GridPageLayout, HiddenLinesTakeNoRow) {
    RowGrid g(TenLines());
    g.Open();
    g.Grid.HideLine(0, true);
    g.Grid.HideLine(3, true);
    EXPECT_TRUE(g.Grid.bHasHidden());
    EXPECT_EQ(g.Grid.FirstVisible(), 1);
    EXPECT_EQ(g.Grid.LastVisible(), 9);
    g.SetDataHeight(80);
    g.Grid.LayoutPage(0, false, false);
    EXPECT_EQ(g.Page(), (std::vector<int>{1, 2, 4, 5}));
    EXPECT_TRUE(g.Grid.FirstLineShown()) << "the first visible line is on the page";
}

TEST(GridPageLayout, APageHoldsAtMost99Rows) {
    RowGrid g(std::vector<std::string>(120, "-"));
    g.Open();
    // The row limit, not the height, has to end the page. 1920 pixels would hold only 96 rows of
    // 20, so this works only while a "-" line is lower than an ordinary text line.
    g.SetDataHeight(120 * 16);
    EXPECT_EQ(g.Grid.LayoutPage(0, false, false), kMaxPageRows);
    EXPECT_FALSE(g.Grid.LastLineShown());
    EXPECT_EQ(g.Grid.LayoutPage(119, true, false), kMaxPageRows);
    EXPECT_EQ(g.Grid.PageLines()[0], 119 - 98);
}

TEST(GridPageLayout, OnlyUnmeasuredLinesAreRead) {
    RowGrid g(TenLines());
    g.Open();
    g.SetDataHeight(100);
    // A height of 0 marks a line as unmeasured. Without this reset, heights measured earlier could
    // hide reads that the counts below expect.
    g.Grid.ResetRowHeights();
    EXPECT_EQ(int{g.Item(7).RowHeight}, 0);
    EXPECT_EQ(int{g.Item(7).LineHeight}, 0);
    int reads = g.Reads;
    g.Grid.LayoutPage(0, false, false);
    EXPECT_EQ(g.Reads - reads, 6) << "the five rows and the line that did not fit";
    reads = g.Reads;
    g.Grid.LayoutPage(0, false, false);
    EXPECT_EQ(g.Reads, reads) << "measured lines are not read again";
    g.Grid.LayoutPage(5, false, false);
    EXPECT_EQ(g.Reads - reads, 4) << "lines 6 to 9";
}

TEST(GridPageLayout, HidingLinesRenumbersThem) {
    RowGrid g(OneLineTexts(5));
    g.Open();
    // Lines shown count from 1 and a hidden line has number 0, so the vector tells both the order
    // and what is hidden.
    auto numbers = [&] {
        std::vector<int> v;
        for (int i = 0; i < 5; ++i) v.push_back(int{g.Item(i).VisNo});
        return v;
    };
    g.Grid.HideLine(2, true);
    EXPECT_EQ(numbers(), (std::vector<int>{1, 2, 0, 3, 4}));
    EXPECT_EQ(g.Grid.VisibleCount(), 4);
    EXPECT_EQ(g.Grid.HiddenCount(), 1);
    g.Grid.HideLine(2, true);
    EXPECT_EQ(numbers(), (std::vector<int>{1, 2, 0, 3, 4})) << "hiding a hidden line changes nothing";
    EXPECT_EQ(g.Grid.HiddenCount(), 1);
    g.Grid.HideLine(0, true);
    EXPECT_EQ(g.Grid.PrevVisibleNumber(2), 1);
    EXPECT_EQ(g.Grid.PrevVisibleNumber(1), 0) << "all lines before it are hidden";
    g.Grid.HideLine(2, false);
    EXPECT_EQ(numbers(), (std::vector<int>{0, 1, 2, 3, 4}));
    g.Grid.HideLine(3, false);
    EXPECT_EQ(numbers(), (std::vector<int>{0, 1, 2, 3, 4})) << "showing a shown line changes nothing";
    EXPECT_EQ(g.Grid.VisibleCount(), 4);
    g.Grid.ShiftLineNumbers(7, 5);
    EXPECT_EQ(numbers(), (std::vector<int>{0, 1, 2, 3, 4})) << "nothing from past the last line";
}

TEST(GridPageLayout, HidingKeepsTheFirstAndLastShownLines) {
    struct Step {
        int Line;
        bool Hide;
        bool HasHidden;
        int First, Last;
    };
    const Step steps[] = {{0, true, true, 1, 3},   {3, true, true, 1, 2},  {1, true, true, 2, 2},
                          {2, true, true, -1, -1}, {3, false, true, 3, 3}, {0, false, true, 0, 3},
                          {1, false, true, 0, 3},  {2, false, false, 0, 3}};
    RowGrid g(OneLineTexts(4));
    g.Open();
    for (const Step& s : steps) {
        g.Grid.HideLine(s.Line, s.Hide);
        EXPECT_EQ(g.Grid.bHasHidden(), s.HasHidden) << s.Line << s.Hide;
        EXPECT_EQ(g.Grid.FirstVisible(), s.First) << s.Line << s.Hide;
        EXPECT_EQ(g.Grid.LastVisible(), s.Last) << s.Line << s.Hide;
    }
    // A short table whose first line is hidden still fits whole: no slider.
    g.Grid.HideLine(0, true);
    g.Grid.Refresh(rfTarget, 0, true);
    EXPECT_TRUE(g.Grid.FirstLineShown());
    EXPECT_FALSE(g.Host.Slider);
}

TEST(GridPageLayout, SavedViewComesBack) {
    for (const bool newRecord : {false, true}) {
        RowGrid g(OneLineTexts(10));
        g.Open();
        g.SetRows({4, 5, 6}, 1);
        if (newRecord)
            ASSERT_TRUE(g.Grid.StartNewEdit(0));
        else
            g.Grid.LoadEditRec();
        // Taken before the view is replaced. A new record's item is no line of the table, so this
        // pointer is the only way to recognise it after the restore.
        TZTabIndex* held = g.Grid.EditIndex();
        g.Grid.SaveView();
        g.SetRows({9}, 0);
        g.Grid.LoadEditRec();
        // Set after the save, so the restore has to bring back the state that was saved and not
        // keep the current one.
        g.Grid.SetBusy(true);
        g.Grid.RestoreView();
        EXPECT_EQ(g.Grid.CurRow(), 1) << newRecord;
        EXPECT_EQ(g.Page(), (std::vector<int>{4, 5, 6})) << newRecord;
        EXPECT_EQ(g.Grid.bEditNew(), newRecord);
        EXPECT_EQ(g.Grid.EditIndex(), newRecord ? held : &g.Item(5));
        EXPECT_FALSE(g.Grid.Busy());
    }
}

} // namespace
