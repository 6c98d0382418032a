// The page as its own part: its transitions as sequences with the rows and cursor they leave, its
// rows read through the index, and, in the checked build, each invariant stopping the process when a
// transition breaks it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "InvariantCases.h"
#include "TransitionCases.h"
#include "grid/Page.h"
#include "recfile/Raised.h"

namespace {

// A page over an index of n lines.
class Paged {
public:
    // Lines are appended to a build and become the index's lines only with TakeBuild, so the page
    // has nothing to show before that call.
    explicit Paged(int n) {
        Index.BeginBuild();
        for (int i = 0; i < n; ++i) Index.Append(Index.NewItem());
        Index.TakeBuild();
    }
    // The lines are copied without a bounds check, so a caller must not pass more than the
    // layout's array holds. Ran is set even for an empty list: that is what separates a layout
    // that found no line from a default TPageLayout, which changes nothing.
    void Lay(const std::vector<int>& lines) {
        TPageLayout layout;
        std::copy(lines.begin(), lines.end(), layout.Lines.begin());
        layout.Count = static_cast<int>(lines.size());
        layout.Ran = true;
        Page.LayOut(layout);
    }
    // The rows as their lines read through the index, the current row, and the new-record line, as
    // "0 1 -1/row 1/new".
    std::string State() const {
        // A row whose line is gone prints as -1 and still counts as a row, so "7 -1 8" is a page
        // of three rows.
        std::string out;
        for (int i = 0; i < Page.RowCount(); ++i) out += std::to_string(Page.LineOfRow(i)) + " ";
        out += "/row " + std::to_string(Page.Row());
        if (Page.OnNewRecord()) out += "/new";
        return out;
    }

    // Index must stay declared before Page: members are built in this order and Page is
    // constructed from Index.
    LineIndex Index{[](TZTabIndex*) {}};
    TPage Page{Index};
};

TEST(PageOwner, TransitionsLeaveTheRowsAndTheCursor) {
    const std::vector<TransitionCase<Paged>> cases = {
        {"a new page", [](Paged&) {}, "/row 0"},
        {"laid out",
         [](Paged& p) {
             p.Lay({2, 3, 4});
         },
         "2 3 4 /row 0"},
        {"a row selected",
         [](Paged& p) {
             p.Lay({2, 3, 4});
             p.Page.SelectRow(2);
         },
         "2 3 4 /row 2"},
        {"a shorter layout keeps the cursor on its rows",
         [](Paged& p) {
             // The cursor was on row 2, and two rows leave 1 as the highest, so it moves to the
             // last row and not back to the top.
             p.Lay({2, 3, 4});
             p.Page.SelectRow(2);
             p.Lay({5, 6});
         },
         "5 6 /row 1"},
        {"a layout finding no line is the new-record line", [](Paged& p) { p.Lay({}); }, "/row 0/new"},
        {"a layout that did not run leaves the new-record line",
         [](Paged& p) {
             p.Page.EnterNewRecord();
             p.Page.LayOut(TPageLayout{});
         },
         "/row 0/new"},
        {"rows found leave the new-record line",
         [](Paged& p) {
             p.Page.EnterNewRecord();
             p.Lay({0});
         },
         "0 /row 0"},
        {"relaid from a line: no rows until the layout",
         [](Paged& p) {
             p.Lay({2, 3, 4});
             p.Page.SelectRow(1);
             // The result has no "/new": a page waiting to be laid has no rows either, but its
             // cursor is not on the new-record line.
             p.Page.RelayFrom(7);
         },
         "/row 0"},
        {"the rows give way to the band",
         [](Paged& p) {
             p.Lay({2, 3});
             p.Page.HideRows();
         },
         "/row 0"},
        {"empty", [](Paged& p) { p.Page.Empty(); }, "/row 0/new"},
        {"a line gone since the layout: its row names none, the rows after it one line less",
         [](Paged& p) {
             p.Lay({7, 8, 9});
             p.Index.FreeLine(8, 8);
         },
         "7 -1 8 /row 0"},
        {"a line taken out above the rows",
         [](Paged& p) {
             p.Lay({2, 3, 4});
             p.Page.SelectRow(2);
             p.Index.FreeLine(0, 0);
         },
         "1 2 3 /row 2"},
        {"a line put in above the rows",
         [](Paged& p) {
             p.Lay({2, 3, 4});
             p.Page.SelectRow(1);
             p.Index.InsertLine(0, p.Index.NewItem(), nullptr);
         },
         "3 4 5 /row 1"},
        {"a line put in among the rows",
         [](Paged& p) {
             p.Lay({2, 3, 4});
             p.Index.InsertLine(3, p.Index.NewItem(), nullptr);
         },
         "2 4 5 /row 0"},
        {"a line lifted and put back where it stood keeps its row",
         [](Paged& p) {
             p.Lay({2, 3, 4});
             p.Page.SelectRow(1);
             // The item is fetched before it is taken out, since afterwards place 3 belongs to the
             // line that followed. Putting back the same item is what lets its row find it again.
             TZTabIndex* item = p.Index.MainAt(3);
             p.Index.TakeOutLine(3, 3);
             p.Index.InsertLine(3, item, nullptr);
         },
         "2 3 4 /row 1"},
        {"a line put back far away: the rows out of order keep only the current one",
         [](Paged& p) {
             p.Lay({2, 3, 4});
             p.Page.SelectRow(1);
             TZTabIndex* item = p.Index.MainAt(3);
             p.Index.TakeOutLine(3, 3);
             p.Index.InsertLine(0, item, nullptr);
         },
         "-1 0 -1 /row 1"},
        {"a line moved from above the rows to below them",
         [](Paged& p) {
             p.Lay({2, 3, 4});
             p.Index.MoveMain(0, 9);
         },
         "1 2 3 /row 0"},
        {"every line gone",
         [](Paged& p) {
             p.Lay({2, 3, 4});
             // The three rows remain though none has a line; the row count changes only with a new
             // layout or a call on the page.
             p.Index.ClearLines();
         },
         "-1 -1 -1 /row 0"},
        {"the saved view follows the lines",
         [](Paged& p) {
             p.Lay({2, 3, 4});
             p.Page.SelectRow(1);
             p.Page.Save();
             // The line goes while the view is saved, so the saved rows must be renumbered too: 2
             // 3 4 comes back as 1 2 3 with the cursor on the same record.
             p.Index.FreeLine(0, 0);
             p.Lay({0});
             p.Page.Restore();
         },
         "1 2 3 /row 1"},
        {"the saved view comes back",
         [](Paged& p) {
             p.Lay({2, 3, 4});
             p.Page.SelectRow(1);
             p.Page.Save();
             p.Lay({8});
             p.Page.Restore();
         },
         "2 3 4 /row 1"},
        {"a saved view's lines are read through the index",
         [](Paged& p) {
             p.Lay({7, 8, 9});
             p.Page.Save();
             p.Index.FreeLine(9, 9);
             p.Lay({0});
             p.Page.Restore();
         },
         "7 8 -1 /row 0"},
        {"a view saved before a clear gives nothing back",
         [](Paged& p) {
             p.Lay({2, 3, 4});
             p.Page.SelectRow(2);
             p.Page.Save();
             // Clear drops the saved view along with the rows, so the later Restore has nothing to
             // apply and leaves the page just laid, 0 1.
             p.Page.Clear();
             p.Lay({0, 1});
             p.Page.Restore();
         },
         "0 1 /row 0"},
        {"saved again after a clear",
         [](Paged& p) {
             p.Page.Clear();
             p.Lay({5, 6});
             p.Page.SelectRow(1);
             p.Page.Save();
             p.Lay({0});
             p.Page.Restore();
         },
         "5 6 /row 1"},
    };
    // The line numbers in the cases assume an index of ten lines, 0 to 9; changing this count
    // would break cases such as the move to place 9.
    ExpectEachTransition<Paged>(
        cases, [] { return std::make_unique<Paged>(10); }, [](const Paged& p) { return p.State(); });
}

// The current row's line is read through the index: a line gone since the layout is the list's
// index error, never a number to write at; where it stood is the line that took its place.
TEST(PageOwner, TheCurrentLineIsCheckedAgainstTheIndex) {
    Paged p(4);
    p.Lay({0, 1, 2});
    p.Page.SelectRow(1);
    EXPECT_EQ(p.Page.CurrentLine(), 1);
    EXPECT_FALSE(p.Page.CurrentGone());
    // Rows 0 1 2 now read 0 -1 1. CurrentLine raises for the missing line, while LineOfRow answers
    // -1, so a caller that uses LineOfRow must check the result itself.
    p.Index.FreeLine(1, 1);
    EXPECT_EQ(Raised([&] { p.Page.CurrentLine(); }).Message, "List index out of bounds (-1)");
    EXPECT_TRUE(p.Page.CurrentGone());
    EXPECT_EQ(p.Page.CurrentPlace(), 1) << "the line after it took its place";
    EXPECT_EQ(p.Page.LineOfRow(1), -1);
    EXPECT_EQ(p.Page.LineOfRow(3), -1) << "a row past the page";
    EXPECT_EQ(p.Page.RowOf(1), 2);
}

// What would break the row count or the current row is refused before anything changes, in every
// build: the page is as it was.
TEST(PageOwner, WhatWouldBreakTheRowsIsRefusedBeforeAnyChange) {
    struct Case {
        const char* Invariant;
        std::function<void(Paged&)> Break;
    };
    // Each value lies just outside its range where the range is plain: three rows allow 0 to 2, so
    // 3 is refused, and -1 stands for no pending line, so -2 is.
    const Case cases[] = {
        {"the row count out of range",
         [](Paged& p) {
             TPageLayout layout;
             layout.Count = -1;
             p.Page.LayOut(layout);
         }},
        {"the current row outside the rows", [](Paged& p) { p.Page.SelectRow(3); }},
        {"a pending line below none", [](Paged& p) { p.Page.SetPending(-2); }},
        {"a row top past the rows", [](Paged& p) { p.Page.SetRowTop(kMaxPageRows + 1, 0); }},
    };
    for (const Case& c : cases) {
        Paged p(4);
        p.Lay({0, 1, 2});
        // A row other than 0 is chosen so that a refusal which reset the cursor would show up in
        // the state.
        p.Page.SelectRow(1);
        const std::string before = p.State();
        // State does not print the pending line, so it is compared separately.
        const int pending = p.Page.Pending();
        const Exception e = Raised([&] { c.Break(p); });
        EXPECT_NE(e.Message.find(c.Invariant), std::string::npos) << e.Message;
        EXPECT_EQ(p.State(), before) << c.Invariant;
        EXPECT_EQ(p.Page.Pending(), pending) << c.Invariant;
    }
}

// Rows painted measure their tops; rows between the last measured and the next begin where it does.
TEST(PageOwner, RowTopsRiseDownThePage) {
    Paged p(5);
    p.Lay({0, 1, 2, 3});
    p.Page.SetRowTop(0, 0);
    p.Page.SetRowTop(1, 20);
    p.Page.RowsMeasured(50, false);
    // Four rows have five tops, the fifth being where the last row ends. Rows 0 and 1 were
    // measured at 0 and 20; rows 2 and 3 were not, so they and the end all take 50.
    EXPECT_EQ(std::vector<int>(p.Page.Tops().begin(), p.Page.Tops().begin() + 5),
              (std::vector<int>{0, 20, 50, 50, 50}));
    EXPECT_FALSE(p.Page.LastRowWhole());
}

// Each invariant the checked build holds, broken by one transition a careless caller could make; the
// product raises the library's error for the cheap ones.
TEST(PageOwnerDeathTest, EachInvariantStopsTheCheckedBuild) {
    const std::vector<InvariantCase<Paged>> cases = {
        {"a row's line not a line of the index", false,
         [](Paged& p) {
             p.Lay({3, 4});
         }},
        {"the rows' lines out of order", false,
         [](Paged& p) {
             // Both lines are in the index, so only their order is wrong.
             p.Lay({2, 1});
         }},
        {"the row tops not ascending", false,
         [](Paged& p) {
             p.Page.SetRowTop(0, 20);
             p.Page.SetRowTop(1, 10);
         }},
    };
    ExpectEachInvariantReported<Paged>(cases, [] {
        auto p = std::make_unique<Paged>(4);
        // Each case starts from a valid page, so the report can come only from the transition
        // under test.
        p->Lay({0, 1, 2});
        return p;
    });
}

} // namespace
