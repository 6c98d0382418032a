// The state around the index, driven as a caller drives it: an edit context or a saved view across a
// close or a rebuild, unchanged finishes, stale pages, a failed rebuild, items handed in by the
// caller, and the add event's view of the count. Each case ends by reopening the file: no record is
// lost, none is written over another line, and the indexes stay in step with the file.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "RecordOpsFixture.h"
#include "TableCorePeer.h"
#include "recfile/Raised.h"
#include "rtl/ErrorProtocol.h"
#include "rtl/Exception.h"

namespace {

using Texts = std::vector<std::string>;

Texts Sorted(Texts t) {
    std::sort(t.begin(), t.end());
    return t;
}

// The grid and the file agree now and once both are opened again, holding the records expected.
void ExpectFileHolds(FileGrid& g, const Texts& records, const std::string& name) {
    EXPECT_EQ(g.Mismatch(!g.Keyed()), "") << name;
    g.Reopen();
    EXPECT_EQ(Sorted(g.FileTexts()), Sorted(records)) << name;
    EXPECT_EQ(Sorted(g.LineTexts()), Sorted(records)) << name;
    EXPECT_EQ(g.Mismatch(!g.Keyed()), "") << name;
}

// The refusal of a post whose context was lost: a library error naming the file.
void ExpectLostContext(FileGrid& g, const std::string& text, const std::string& name) {
    const Exception e = Raised([&] { PostFromContext(g, text); });
    EXPECT_EQ(e.HelpContext, 0) << name;
    EXPECT_NE(e.Message.find(g.File->Name()), std::string::npos) << name << ": " << e.Message;
}

// A context or a saved view from before a close or a rebuild is lost: its post is refused, and no
// other line is written over.
TEST(GridEditContext, AContextFromBeforeACloseOrARebuildIsLost) {
    struct Step {
        const char* Name;
        std::function<void(FileGrid&)> Run;
    };
    const Step loads[] = {
        {"a new record", [](FileGrid& g) { ASSERT_TRUE(g.Grid.StartNewEdit(0)); }},
        {"a line", [](FileGrid& g) { g.Grid.LoadEditRec(); }},
    };
    const Step betweens[] = {
        {"a close", [](FileGrid& g) { g.Reopen(); }},
        {"a rebuild", [](FileGrid& g) { g.Grid.CreateIndex(); }},
    };
    for (const Step& load : loads)
        for (const Step& between : betweens)
            for (const bool view : {false, true}) {
                const std::string name =
                    std::string(load.Name) + (view ? "'s view" : "") + " across " + between.Name;
                FileGrid g({"a", "b", "c"});
                g.SetCurrent(2);
                load.Run(g);
                if (view) g.Grid.SaveView();
                between.Run(g);
                g.SetCurrent(2);
                if (view) g.Grid.RestoreView();
                ExpectLostContext(g, "x", name);
                ExpectFileHolds(g, {"a", "b", "c"}, name);
            }
}

// A new record's edit finished unchanged holds nothing: a later post is refused, in a grid with keys
// or without, and the next new record is posted as its own line.
TEST(GridEditContext, AnUnchangedFinishLeavesNothingToPost) {
    for (const bool keyed : {false, true}) {
        const std::string name = keyed ? "keyed" : "not keyed";
        FileGrid g({"a1", "b2", "c3"}, keyed);
        g.SetCurrent(1);
        ASSERT_TRUE(g.Grid.StartNewEdit(0));
        EXPECT_FALSE(g.Grid.FinishEdit(true, nullptr));
        ExpectLostContext(g, "x4", name);
        EXPECT_EQ(g.Mismatch(!keyed), "") << name;
        ASSERT_TRUE(g.Grid.StartNewEdit(0));
        PostFromContext(g, "d5");
        ExpectFileHolds(g, {"a1", "b2", "c3", "d5"}, name);
    }
}

// Loading the current line of a grid whose page still shows a row whose line went raises the index's
// error, directly and through a restored view.
TEST(GridEditContext, LoadingAStalePageRowRaisesTheIndexError) {
    struct Case {
        const char* Name;
        std::function<void(FileGrid&)> Empty;
    };
    const Case cases[] = {
        {"emptied",
         [](FileGrid& g) {
             int line = 0;
             g.Grid.WriteRecord(1, &line, nullptr, false, false);
         }},
        {"emptied under a saved view",
         [](FileGrid& g) {
             g.Grid.SaveView();
             int line = 0;
             g.Grid.WriteRecord(1, &line, nullptr, false, false);
             g.Grid.LayoutPage(0, false, false);
             g.Grid.RestoreView();
         }},
    };
    for (const Case& c : cases) {
        FileGrid g({"a"});
        g.SetCurrent(0);
        c.Empty(g);
        EXPECT_EQ(Raised([&] { g.Grid.LoadEditRec(); }).Message, "List index out of bounds (-1)") << c.Name;
        ExpectFileHolds(g, {}, c.Name);
    }
}

// A rebuild stopped by a raising key event takes none of the lines it read: the grid keeps its lines,
// sorted, and goes on writing them.
// A saved view from before a close or a rebuild named lines of the index that went: restored after it,
// the page stays as the reopening or the rebuild left it, and the line deleted next is the one current
// there, not the saved line's number read in the new index.
TEST(GridEditContext, AViewFromBeforeACloseOrARebuildGivesNoRowsBack) {
    for (const bool rebuild : {false, true}) {
        FileGrid g({"a", "b", "c", "d"});
        g.SetCurrent(2);
        g.Grid.SaveView();
        int first = 0;
        g.Grid.WriteRecord(1, &first, nullptr, false, false);
        if (rebuild)
            g.Grid.CreateIndex();
        else
            g.Reopen();
        g.Grid.RestoreView();
        // Peer: the current line read through the index, as the page reads it.
        EXPECT_EQ(TZTableCorePeer::Page(g.Grid).CurrentLine(), 0) << rebuild;
        EXPECT_TRUE(g.Grid.DeleteLines("", -1)) << rebuild;
        g.Reopen();
        EXPECT_EQ(g.FileTexts(), (Texts{"c", "d"})) << rebuild;
        EXPECT_EQ(g.Mismatch(), "") << rebuild;
    }
}

TEST(GridEditContext, AFailedRebuildKeepsTheLines) {
    FileGrid g({"c1", "b2", "d3"}, true);
    int loaded = 0;
    g.Grid.TabOnOnLoadKey = [&loaded](TObject*, char* key, WRec* rec, TZTabIndex*) {
        if (++loaded == 2) RaiseErrorByNumber("key refused", 0);
        key[0] = rec->data[0];
        return true;
    };
    EXPECT_EQ(Raised([&] { g.Grid.CreateIndex(); }).Message, "key refused");
    EXPECT_EQ(g.LineTexts(), (Texts{"b2", "c1", "d3"}));
    EXPECT_EQ(g.Keys(), "bcd|");
    Insert(g, "a4", 0);
    ExpectFileHolds(g, {"c1", "b2", "d3", "a4"}, "a failed rebuild");
}

// A keyed grid places a new record by its key alone: a page naming a deleted line does not refuse it.
TEST(GridEditContext, AKeyedNewRecordIgnoresAStalePage) {
    FileGrid g({"a1", "b2", "c3"}, true);
    g.SetCurrent(2);
    ASSERT_TRUE(g.Grid.StartNewEdit(0));
    for (int i = 0; i < 2; ++i) {
        int line = 0;
        g.Grid.WriteRecord(1, &line, nullptr, false, false);
    }
    PostFromContext(g, "d4");
    ExpectFileHolds(g, {"c3", "d4"}, "a new record over a stale page");
}

// An item the grid did not make (another grid's, or the caller's own) is refused before anything is
// written: the grid never hands out memory it does not own.
TEST(GridEditContext, AForeignItemIsRefused) {
    FileGrid other({"z"});
    TZTabIndex own{};
    struct Case {
        const char* Name;
        TZTabIndex* Item;
    };
    const Case cases[] = {
        {"another grid's item", other.Grid.NewItem()},
        {"the caller's item", &own},
    };
    for (const Case& c : cases) {
        FileGrid g({"a", "b"});
        int line = 1;
        const Exception e =
            Raised([&] { g.Grid.InsertRecord(FileGrid::Rec("n").get(), c.Item, &line, false); });
        EXPECT_EQ(e.HelpContext, 0) << c.Name;
        EXPECT_EQ(g.Grid.LineCount(), 2) << c.Name;
        ExpectFileHolds(g, {"a", "b"}, c.Name);
    }
    // A line of the grid's own is no new item either.
    FileGrid g({"a", "b"});
    int line = 1;
    EXPECT_EQ(Raised([&] {
                  g.Grid.InsertRecord(FileGrid::Rec("n").get(), g.Grid.MainIndex()[0], &line, false);
              }).HelpContext,
              0);
    ExpectFileHolds(g, {"a", "b"}, "a line of its own");
}

// The edit context's own new record (held by the context, and by a view saved of it) becomes a line
// only by its own post: handed to InsertRecord it is refused before anything is written, and the
// context's post then makes it one line.
TEST(GridEditContext, TheContextsNewRecordIsNoItemToInsert) {
    for (const bool view : {false, true}) {
        const std::string name = view ? "held by a saved view too" : "held by the context";
        FileGrid g({"a", "b", "c"});
        g.SetCurrent(1);
        ASSERT_TRUE(g.Grid.StartNewEdit(0));
        if (view) g.Grid.SaveView();
        int line = 0;
        const Exception e =
            Raised([&] { g.Grid.InsertRecord(FileGrid::Rec("x").get(), g.Grid.EditIndex(), &line, false); });
        ASSERT_EQ(e.HelpContext, 0) << name;
        EXPECT_EQ(g.Grid.LineCount(), 3) << name;
        EXPECT_EQ(g.Mismatch(), "") << name;
        PostFromContext(g, "n");
        g.Grid.LoadEditRec();
        ExpectFileHolds(g, {"a", "n", "b", "c"}, name);
    }
}

// The add event runs before the new line is counted, and a raising one still leaves it counted.
TEST(GridEditContext, TheAddEventSeesTheCountBeforeTheLine) {
    for (const OneLineAdd& c : OneLineAdds()) {
        for (const bool raising : {false, true}) {
            FileGrid g({"a", "b"});
            int seen = -1;
            g.Grid.PostIndex = [&](TObject*, etpPostIndex e) {
                if (e == etpiAddRecord) {
                    seen = g.Grid.LineCount();
                    if (raising) RaiseErrorByNumber("refused", 0);
                }
                return true;
            };
            if (raising)
                EXPECT_EQ(Raised([&] { c.Add(g); }).Message, "refused") << c.Name;
            else
                c.Add(g);
            g.Grid.PostIndex = nullptr;
            EXPECT_EQ(seen, 2) << c.Name << raising;
            EXPECT_EQ(g.Grid.LineCount(), 3) << c.Name << raising;
            ExpectFileHolds(g, {"a", "n", "b"}, c.Name);
        }
    }
}

// A new record whose add event raises after it became a line stays that line: the next new edit
// does not let its item go, and the file and the lines keep it.
TEST(GridEditContext, ANewRecordWhoseAddEventRaisedStaysALine) {
    FileGrid g({"a", "b"});
    g.SetCurrent(1);
    ASSERT_TRUE(g.Grid.StartNewEdit(0));
    g.Grid.PostIndex = [&](TObject*, etpPostIndex) -> bool { RaiseErrorByNumber("refused", 0); };
    EXPECT_EQ(Raised([&] { PostFromContext(g, "n"); }).Message, "refused");
    g.Grid.PostIndex = nullptr;
    ASSERT_TRUE(g.Grid.StartNewEdit(0));
    EXPECT_FALSE(g.Grid.FinishEdit(true, nullptr));
    ExpectFileHolds(g, {"a", "b", "n"}, "after a new edit");
}

} // namespace
