// The lines as an owner changes them under the grid: its handlers delete or insert lines without a
// refresh, and its hook on the lines' data raises while lines go. The page keeps showing the records
// the user saw, and no line is ever an item given back to the store.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "RecordOpsFixture.h"
#include "grid/CommandCodes.h"
#include "recfile/Raised.h"
#include "rtl/ErrorProtocol.h"
#include "rtl/Exception.h"

namespace {

using Texts = std::vector<std::string>;

// A key of the owner's own: the grid has no command for it.
constexpr uint16_t kOwnersKey = 1000;

// "a".."j" shown from "a", the cursor on "c" (row 2). The owner's key runs Change, which answers no
// refresh, as a handler that leaves the screen as it is; Delete deletes the current line.
struct OwnerGrid : FileGrid {
    OwnerGrid() : FileGrid({"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"}) {
        Grid.GoToLine(2);
        Grid.TabOnKey = [this](TObject*, uint16_t key) -> TRefreshMode {
            if (key == kKeyDelete) Grid.DeleteLines("", -1);
            if (key == kOwnersKey && Change) Change(*this);
            return rfNone;
        };
    }
    std::function<void(OwnerGrid&)> Change;
};

void DeleteFirstLine(OwnerGrid& g) {
    int line = 0;
    g.Grid.WriteRecord(1, &line, nullptr, false, false);
}

// An owner's handler changes the lines without a refresh: the rows follow the lines, and the next
// operation takes the record the user saw current; one whose current line went is refused, the table
// shown anew, and the next takes the line shown then.
TEST(GridPageFollowsTheLines, TheCurrentRecordIsTheOneTheUserSaw) {
    struct Case {
        const char* Name;
        std::function<void(OwnerGrid&)> Change;
        std::function<void(OwnerGrid&)> Then;
        Texts After;
    };
    auto pressDelete = [](OwnerGrid& g) { g.Grid.TabCommand(kKeyDelete); };
    const Case cases[] = {
        {"Delete after a line above went",
         DeleteFirstLine,
         pressDelete,
         {"b", "d", "e", "f", "g", "h", "i", "j"}},
        {"Delete after a line came above",
         [](OwnerGrid& g) { Insert(g, "x", 0); },
         pressDelete,
         {"x", "a", "b", "d", "e", "f", "g", "h", "i", "j"}},
        {"a view restored after a line above went",
         [](OwnerGrid& g) {
             g.Grid.SaveView();
             DeleteFirstLine(g);
             g.Grid.LayoutPage(0, false, false);
             g.Grid.RestoreView();
         },
         [](OwnerGrid& g) { g.Grid.DeleteLines("", -1); },
         {"b", "d", "e", "f", "g", "h", "i", "j"}},
        {"the current line hidden since: Delete refused, the cursor moved off it",
         [](OwnerGrid& g) {
             g.Grid.HideLine(2, true);
             DeleteFirstLine(g);
         },
         pressDelete,
         {"b", "c", "d", "e", "f", "g", "h", "i", "j"}},
        {"the current line gone: the first Delete refused",
         [](OwnerGrid& g) {
             int line = 2;
             g.Grid.WriteRecord(1, &line, nullptr, false, false);
         },
         pressDelete,
         {"a", "b", "d", "e", "f", "g", "h", "i", "j"}},
        {"the current line gone: the second Delete takes the line shown",
         [](OwnerGrid& g) {
             int line = 2;
             g.Grid.WriteRecord(1, &line, nullptr, false, false);
         },
         [&pressDelete](OwnerGrid& g) {
             pressDelete(g);
             pressDelete(g);
         },
         {"a", "b", "e", "f", "g", "h", "i", "j"}},
    };
    for (const Case& c : cases) {
        OwnerGrid g;
        ASSERT_EQ(g.Grid.CurRow(), 2) << c.Name;
        g.Change = c.Change;
        g.Grid.TabCommand(kOwnersKey);
        c.Then(g);
        EXPECT_EQ(g.FileTexts(), c.After) << c.Name;
        EXPECT_EQ(g.Mismatch(), "") << c.Name;
    }
}

// The edit context loads the record of the row the user saw current, after lines above it went.
TEST(GridPageFollowsTheLines, LoadEditRecLoadsTheRecordShown) {
    OwnerGrid g;
    // Whole lines are edited: loading the context needs no cell of a screen description.
    g.Grid.SetTabType(true);
    DeleteFirstLine(g);
    ASSERT_TRUE(g.Grid.LoadEditRec());
    EXPECT_EQ(std::string(g.Grid.WorkRec()->data.data(), g.Grid.WorkRec()->len), "c");
    // The current line itself gone, it is not loaded in another's place.
    int line = 1;
    g.Grid.WriteRecord(1, &line, nullptr, false, false);
    EXPECT_EQ(Raised([&] { g.Grid.LoadEditRec(); }).Message, "List index out of bounds (-1)");
}

// An owner's TabOnDelUsePar that raises while several lines go stops none of them: every line goes
// with its data, the first error is raised after, no line is an item the store hands out again, and
// the edit context holds a line or nothing.
TEST(GridOwnerHooks, ARaisingDelUseParLeavesNoFreedItemAmongTheLines) {
    struct Case {
        const char* Name;
        std::function<void(FileGrid&)> Run;
        int Hooks;
        Texts Lines;
    };
    const Case cases[] = {
        {"closing", [](FileGrid& g) { g.Grid.TabClose(); }, 4, {}},
        {"deleting the marked lines",
         [](FileGrid& g) {
             g.Mark({0, 2, 3});
             g.Grid.DeleteLines("", -1);
         },
         3,
         {"b"}},
        {"a rebuild letting the old lines go",
         [](FileGrid& g) { g.Grid.CreateIndex(); },
         4,
         {"a", "b", "c", "d"}},
        {"a block given up in the file and written over letting its lines go",
         [](FileGrid& g) {
             g.Grid.AddRecordAt(kEditBlockStart, 1, false, FileGrid::Rec("x").get());
             g.Grid.AddRecordAt(kEditBlockNext, 2, false, FileGrid::Rec("y").get());
             for (int line : {1, 2}) g.Grid.GetTabIndex(line, true)->UsePar = std::malloc(1);
             // The file refuses other appends while its block is open: only once the block is
             // given up there can a write go over it.
             g.File->AbandonBlock();
             g.File->WriteTextLogFile(2, "other");
             g.Grid.AddRecordAt(kEditBlockNext, 3, false, FileGrid::Rec("z").get());
         },
         2,
         {"a", "b", "c", "d"}},
    };
    for (const Case& c : cases) {
        FileGrid g({"a", "b", "c", "d"});
        // The edit context holds line "b" while the lines go: it keeps the line or lets it go with them.
        g.Grid.SetTabType(true);
        g.SetCurrent(1);
        ASSERT_TRUE(g.Grid.LoadEditRec()) << c.Name;
        for (TZTabIndex* item : g.Grid.MainIndex()) item->UsePar = std::malloc(1);
        int hooks = 0;
        g.Grid.TabOnDelUsePar = [&hooks](TObject*, TZTabIndex* item) {
            std::free(item->UsePar);
            item->UsePar = nullptr;
            if (++hooks == 1) RaiseErrorByNumber("the owner's data", 0);
        };
        EXPECT_EQ(Raised([&] { c.Run(g); }).Message, "the owner's data") << c.Name;
        EXPECT_EQ(hooks, c.Hooks) << c.Name;
        EXPECT_EQ(g.Grid.LineCount(), static_cast<int>(c.Lines.size())) << c.Name;
        const TZTabIndex* fresh = g.Grid.NewItem();
        for (const TZTabIndex* line : g.Grid.MainIndex()) EXPECT_NE(line, fresh) << c.Name;
        const TZTabIndex* held = g.Grid.EditIndex();
        EXPECT_TRUE(held == nullptr ||
                    std::count(g.Grid.MainIndex().begin(), g.Grid.MainIndex().end(), held) == 1)
            << c.Name << ": the edit context holds an item that is no line";
        if (g.Grid.bOpened()) {
            EXPECT_EQ(g.LineTexts(), c.Lines) << c.Name;
        }
    }
}

// A rebuild stopped by a raising key event lets the lines it read go, each with the owner's hook,
// though the hook raises: the error of the key event is the one raised, and the old lines stay.
TEST(GridOwnerHooks, ARebuildGivenUpLetsItsLinesGoThoughTheHookRaises) {
    FileGrid g({"a", "b", "c", "d"}, true);
    int keys = 0;
    g.Grid.TabOnOnLoadKey = [&keys](TObject*, char* key, WRec* rec, TZTabIndex* item) {
        item->UsePar = std::malloc(1);
        if (++keys == 3) RaiseErrorByNumber("the owner's key", 0);
        key[0] = rec->data[0];
        return true;
    };
    int hooks = 0;
    g.Grid.TabOnDelUsePar = [&hooks](TObject*, TZTabIndex* item) {
        std::free(item->UsePar);
        item->UsePar = nullptr;
        if (++hooks == 1) RaiseErrorByNumber("the owner's data", 0);
    };
    EXPECT_EQ(Raised([&] { g.Grid.CreateIndex(); }).Message, "the owner's key");
    EXPECT_EQ(hooks, 3);
    EXPECT_EQ(g.LineTexts(), (Texts{"a", "b", "c", "d"}));
    EXPECT_EQ(g.Mismatch(false), "");
}

} // namespace
