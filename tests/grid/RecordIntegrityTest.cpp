// Sequences of record operations a caller reaches, each followed by reopening the file: no record
// that was reachable in the logical file is lost, none comes back once deleted, and the indexes stay
// in step with the file.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "RecordOpsFixture.h"
#include "TableCorePeer.h"
#include "grid/GridGlobals.h"
#include "recfile/Raised.h"
#include "recfile/RecordFormat.h"
#include "rtl/ErrorProtocol.h"
#include "rtl/Exception.h"
#include "support/Sorted.h"
#include "support/TempDir.h"

namespace {

using Texts = std::vector<std::string>;

// The grid and the file agree now and once both are opened again, with the records expected there
// (in file order when ordered, else as a set). A keyed grid's lines need not stand in file order.
void ExpectFileHolds(FileGrid& g, const Texts& records, bool ordered, const std::string& name) {
    EXPECT_EQ(g.Mismatch(!g.Keyed()), "") << name;
    g.Reopen();
    if (ordered)
        EXPECT_EQ(g.FileTexts(), records) << name;
    else
        EXPECT_EQ(Sorted(g.FileTexts()), Sorted(records)) << name;
    EXPECT_EQ(Sorted(g.LineTexts()), Sorted(records)) << name;
    EXPECT_EQ(g.Mismatch(!g.Keyed()), "") << name;
}

// A keyed grid links a new or re-written record to the record that follows in the file, not to the
// line that follows in the index: the two orders part after equal keys, after a key changed without
// re-sorting, and over a file not written in key order.
TEST(GridRecordIntegrity, KeyedWritesLinkByTheFileNotTheIndex) {
    struct Case {
        const char* Name;
        Texts File;
        std::function<void(FileGrid&)> Ops;
        Texts After;
        bool Ordered = true;
    };
    const Case cases[] = {
        {"thirty equal keys written by the grid",
         {},
         [](FileGrid& g) {
             for (int i = 0; i < 30; ++i) {
                 // Peer: the new-record line of a grid that is not CanEmpty.
                 TZTableCorePeer::Page(g.Grid).EnterNewRecord();
                 Insert(g, "a" + std::to_string(i), 0);
             }
             g.Reopen();
             Insert(g, "a30", 0);
         },
         [] {
             Texts t;
             for (int i = 0; i <= 30; ++i) t.push_back("a" + std::to_string(i));
             return t;
         }(),
         false},
        {"a key changed without re-sorting",
         {"a1", "b2", "c3", "d4"},
         [](FileGrid& g) {
             int line = 0;
             g.Grid.PostRecord(false, false, nullptr, nullptr, false, FileGrid::Rec("z1").get(), &line);
             g.Reopen();
             Insert(g, "e5", 0);
         },
         {"z1", "b2", "c3", "d4", "e5"}},
        {"a file not in key order, an insert",
         {"b1", "a2"},
         [](FileGrid& g) { Insert(g, "c3", 0); },
         {"b1", "c3", "a2"}},
        {"a file not in key order, a re-written line",
         {"b1", "a2"},
         [](FileGrid& g) {
             int line = 0; // "a2"
             g.Grid.PostRecord(false, false, nullptr, nullptr, false, FileGrid::Rec("a9").get(), &line);
         },
         {"b1", "a9"}},
        {"a file not in key order, a re-sorted line",
         {"c1", "a2", "b3"},
         [](FileGrid& g) {
             int line = 0; // "a2" goes behind "b3"
             g.Grid.PostRecord(false, true, nullptr, nullptr, false, FileGrid::Rec("d2").get(), &line);
         },
         {"c1", "d2", "b3"}},
        {"a file not in key order, a new record first in the index",
         {"b1", "a2"},
         [](FileGrid& g) { Insert(g, "0", 0); },
         {"0", "b1", "a2"}},
    };
    for (const Case& c : cases) {
        FileGrid g(c.File, true);
        c.Ops(g);
        ExpectFileHolds(g, c.After, c.Ordered, c.Name);
    }
}

// Lines with equal keys keep the order of their records in the file, in the main and in the
// secondary index.
TEST(GridRecordIntegrity, EqualKeysKeepTheirFileOrder) {
    Texts texts;
    for (int i = 0; i < 40; ++i) texts.push_back("k" + std::string(1, static_cast<char>('A' + i)));
    FileGrid g(texts, true);
    EXPECT_EQ(g.LineTexts(), texts);
    g.Grid.TabOnOnLoadDKey = [](TObject*, char* key, WRec*, TZTabDIndex*) { key[0] = 'x'; };
    g.Grid.CreateDIndex();
    EXPECT_EQ(g.LineTexts(), texts);
}

// A saved view and an edit context hold only items they still own: an item let go meanwhile and
// handed to another line is not written over.
TEST(GridRecordIntegrity, AContextNeverWritesOverAnotherLine) {
    {
        FileGrid g({"a", "b", "c"});
        g.SetCurrent(1);
        ASSERT_TRUE(g.Grid.StartNewEdit(0));
        g.Grid.SaveView();
        EXPECT_FALSE(g.Grid.FinishEdit(true, nullptr));
        Insert(g, "d", 3);
        g.Grid.RestoreView();
        PostFromContext(g, "new");
        ExpectFileHolds(g, {"a", "new", "b", "c", "d"}, true, "a new record's view");
    }
    {
        FileGrid g({"a", "b", "c"});
        g.SetCurrent(1);
        g.Grid.LoadEditRec();
        int line = 1;
        g.Grid.WriteRecord(1, &line, nullptr, false, false);
        Insert(g, "d", 2);
        const Exception e = Raised([&] { PostFromContext(g, "new"); });
        EXPECT_EQ(e.HelpContext, 0);
        EXPECT_NE(e.Message.find(g.File->Name()), std::string::npos) << e.Message;
        ExpectFileHolds(g, {"a", "c", "d"}, true, "a deleted line's context");
    }
}

// After deletions that do not refresh, the page's current row names a line that went: whatever takes
// its line from the page is refused with the list's index error before anything is written, and an
// edit of a deleted line is not written back.
TEST(GridRecordIntegrity, ALineTakenFromThePageIsChecked) {
    struct Case {
        const char* Name;
        std::function<void(FileGrid&)> Op;
    };
    const Case cases[] = {
        {"a post from the page", [](FileGrid& g) { PostFromContext(g, "x"); }},
        {"a move onto the page's line",
         [](FileGrid& g) {
             g.Mark({0});
             g.Grid.MoveMarked();
         }},
        {"a copy onto the page's line",
         [](FileGrid& g) {
             g.Mark({0});
             g.Grid.CopyMarked();
         }},
        {"deleting the page's line", [](FileGrid& g) { g.Grid.DeleteLines("", -1); }},
    };
    for (const Case& c : cases) {
        FileGrid g({"a", "b", "c", "d"});
        g.SetCurrent(3);
        for (int line : {3, 2}) g.Grid.WriteRecord(1, &line, nullptr, false, false);
        const Exception e = Raised([&] { c.Op(g); });
        EXPECT_EQ(e.Message, "List index out of bounds (-1)") << c.Name;
        ExpectFileHolds(g, {"a", "b"}, true, c.Name);
    }
    // With lines marked, the page's line only places the cursor afterwards: the marked lines go.
    FileGrid m({"a", "b", "c", "d"});
    m.SetCurrent(3);
    for (int line : {3, 2}) m.Grid.WriteRecord(1, &line, nullptr, false, false);
    m.Mark({0});
    EXPECT_TRUE(m.Grid.DeleteLines("", -1));
    ExpectFileHolds(m, {"b"}, true, "marked lines deleted");

    FileGrid g({"a", "b", "c", "d"});
    g.SetCurrent(3);
    g.Grid.LoadEditRec();
    int line = 3;
    g.Grid.WriteRecord(1, &line, nullptr, false, false);
    EXPECT_EQ(Raised([&] { PostFromContext(g, "D"); }).HelpContext, 0);
    ExpectFileHolds(g, {"a", "b", "c"}, true, "an edit of a deleted line");
}

// A line added at a place of its own choosing has no place in a keyed grid: AddRecordAt is refused
// there before anything is written, and the indexes stay sorted.
TEST(GridRecordIntegrity, AddingAtAPlaceIsRefusedInAKeyedGrid) {
    for (const int op : {kEditInsertAfter, kEditBlockStart}) {
        FileGrid g({"b1", "d2", "f3"}, true);
        g.Grid.CreateDIndex();
        const Exception e = Raised([&] { g.Grid.AddRecordAt(op, 1, false, FileGrid::Rec("a4").get()); });
        EXPECT_EQ(e.HelpContext, 0) << op;
        EXPECT_EQ(g.Grid.LineCount(), 3) << op;
        int line = 0;
        g.Grid.InsertRecord(FileGrid::Rec("c5").get(), nullptr, &line, false);
        for (int l = 0; l < g.Grid.LineCount(); ++l) {
            int main = -1;
            g.Grid.MainLineOf(l, &main);
            EXPECT_LT(main, g.Grid.LineCount()) << op;
        }
        g.SetCurrent(3); // "c5" in the secondary order
        EXPECT_TRUE(g.Grid.DeleteLines("", -1));
        ExpectFileHolds(g, {"b1", "d2", "f3"}, true, "after a refused add");
    }
}

// A block whose records another write went over (the end of the used data moved) can never be
// linked in: the refused block operation takes its lines out and closes the block, so that the grid
// writes and deletes again. The file's own writes never go over it: only another writer of the file
// (here a raw write of the end, read back) moves the end away from an open block.
TEST(GridRecordIntegrity, ABlockOverwrittenFromOutsideLetsItsLinesGo) {
    FileGrid g({"a", "b"});
    g.Grid.AddRecordAt(kEditBlockStart, 1, false, FileGrid::Rec("x").get());
    EXPECT_NE(Raised([&] { g.File->WriteTextLogFile(2, "other"); }).Message.find(g.File->Name()),
              std::string::npos);
    EXPECT_EQ(g.File->WriteLogFile(), -1);
    uint8_t end[4];
    PutU32(end, static_cast<uint32_t>(g.File->FileSize()));
    g.File->PatchAt(0, 0, end, sizeof end);
    g.File->ReloadHeader();
    EXPECT_EQ(
        Raised([&] { g.Grid.AddRecordAt(kEditBlockNext, 2, false, FileGrid::Rec("y").get()); }).HelpContext,
        0);
    EXPECT_EQ(g.Grid.LineCount(), 2);
    EXPECT_EQ(g.LineTexts(), (Texts{"a", "b"}));
    g.File->WriteTextLogFile(2, "other");
    Insert(g, "c", 2);
    int line = 0;
    g.Grid.WriteRecord(1, &line, nullptr, false, false);
    ExpectFileHolds(g, {"b", "c"}, true, "a block gone");
    g.File->OpenLogFile(2);
    WRec rec;
    ASSERT_TRUE(g.File->ReadRec(rec));
    EXPECT_EQ(std::string(rec.data.data(), rec.len), "other");
}

// Two grids over one file, each on its own logical file: the file has one open block, so that the
// second grid's block is refused before a byte is written until the first grid's block is finished
// or given up (by closing that grid); no record of either reaches the other's logical file.
TEST(GridRecordIntegrity, TwoGridsOnOneFileTakeTurnsWithBlocks) {
    struct Case {
        const char* Name;
        std::function<void(FileGrid&)> EndFirstBlock;
        Texts First;
    };
    const Case cases[] = {
        {"finished",
         [](FileGrid& g) { g.Grid.AddRecordAt(kEditBlockFinish, 3, false, FileGrid::Rec("x2").get()); },
         {"a", "b", "x1", "x2"}},
        {"given up by closing its grid",
         [](FileGrid& g) {
             g.Grid.TabClose();
             g.Grid.TabOpen(g.File.get(), 1, true);
         },
         {"a", "b"}},
    };
    for (const Case& c : cases) {
        FileGrid g({"a", "b"});
        g.File->WriteTextLogFile(2, "c");
        TestGrid other;
        other.Grid.TabOpen(g.File.get(), 2, true);
        g.Grid.AddRecordAt(kEditBlockStart, 2, false, FileGrid::Rec("x1").get());
        const int end = g.File->EndOffset();
        const Exception e =
            Raised([&] { other.Grid.AddRecordAt(kEditBlockStart, 1, false, FileGrid::Rec("y1").get()); });
        EXPECT_EQ(e.HelpContext, 0) << c.Name;
        EXPECT_NE(e.Message.find(g.File->Name()), std::string::npos) << c.Name << ": " << e.Message;
        EXPECT_EQ(other.Grid.LineCount(), 1) << c.Name;
        EXPECT_EQ(g.File->EndOffset(), end) << c.Name;
        c.EndFirstBlock(g);
        other.Grid.AddRecordAt(kEditBlockStart, 1, false, FileGrid::Rec("y1").get());
        other.Grid.AddRecordAt(kEditBlockFinish, 2, false, FileGrid::Rec("y2").get());
        EXPECT_EQ(other.Grid.LineCount(), 3) << c.Name;
        other.Grid.TabClose();
        ExpectFileHolds(g, c.First, true, c.Name);
        g.File->OpenLogFile(2);
        Texts second;
        WRec rec;
        while (g.File->ReadRec(rec)) second.emplace_back(rec.data.data(), rec.len);
        EXPECT_EQ(second, (Texts{"c", "y1", "y2"})) << c.Name;
    }
}

// A PostIndex handler that raises after a line was added leaves the line counted: it can be written
// and deleted like any other.
TEST(GridRecordIntegrity, ARaisingAddEventLeavesTheLineCounted) {
    for (const OneLineAdd& c : OneLineAdds()) {
        FileGrid g({"a", "b"});
        g.Grid.PostIndex = [](TObject*, etpPostIndex e) {
            if (e == etpiAddRecord) RaiseErrorByNumber("refused", 0);
            return true;
        };
        EXPECT_EQ(Raised([&] { c.Add(g); }).Message, "refused") << c.Name;
        g.Grid.PostIndex = nullptr;
        EXPECT_EQ(g.Grid.LineCount(), 3) << c.Name;
        EXPECT_EQ(g.Mismatch(), "") << c.Name;
        int line = 1;
        g.Grid.WriteRecord(2, &line, FileGrid::Rec("N").get(), false, false);
        line = 0;
        g.Grid.WriteRecord(1, &line, nullptr, false, false);
        ExpectFileHolds(g, {"N", "b"}, true, c.Name);
    }
}

// A handler that raises while a block is being added ends the block: its lines go, as on every other
// block failure, and the grid writes again.
TEST(GridRecordIntegrity, ARaisingAddEventInABlockLetsTheBlockGo) {
    FileGrid g({"a", "b"});
    g.Grid.AddRecordAt(kEditBlockStart, 1, false, FileGrid::Rec("x").get());
    g.Grid.PostIndex = [](TObject*, etpPostIndex e) {
        if (e == etpiAddRecord) RaiseErrorByNumber("refused", 0);
        return true;
    };
    EXPECT_EQ(Raised([&] { g.Grid.AddRecordAt(kEditBlockNext, 2, false, FileGrid::Rec("y").get()); }).Message,
              "refused");
    g.Grid.PostIndex = nullptr;
    EXPECT_EQ(g.Grid.LineCount(), 2);
    Insert(g, "c", 2);
    ExpectFileHolds(g, {"a", "b", "c"}, true, "a block given up");
}

// The secondary index of an owner's grid takes a written line's key from the line's own record in
// the shared work file, not from the owner's older one.
TEST(GridRecordIntegrity, TheSecondaryIndexReadsAWrittenLineWhereItLies) {
    SharedWorkScope work;
    TestGrid g;
    Texts lines{"a1", "b2", "c3"};
    size_t next = 0;
    g.Grid.TabRead = [&](TObject*, TypeRead type, TZTabIndex* item, WRec* rec) {
        if (type == rCreateIndex) {
            if (next == lines.size()) return false;
            item->Level = static_cast<uint8_t>(next++);
        }
        *rec = *FileGrid::Rec(lines[item->Level]);
        return true;
    };
    g.Grid.SetLenDopKey(1);
    g.Grid.TabOnOnLoadDKey = [](TObject*, char* key, WRec* rec, TZTabDIndex*) { key[0] = rec->data[1]; };
    g.Grid.TabOpen(nullptr, 0, true);
    int line = 0;
    g.Grid.PostRecord(false, false, nullptr, nullptr, false, FileGrid::Rec("a9").get(), &line);
    g.Grid.CreateDIndex();
    Texts read;
    WRec rec;
    for (int i = 0; i < g.Grid.LineCount(); ++i) {
        g.Grid.ReadLineRec(i, &rec, rUser);
        read.emplace_back(rec.data.data(), rec.len);
    }
    EXPECT_EQ(read, (Texts{"b2", "c3", "a9"}));
    g.Grid.DropDopIndex();
    Texts handed;
    g.Grid.TabWrite = [&](TObject*, WRec* r, TZTabIndex*) { handed.emplace_back(r->data.data(), r->len); };
    g.Grid.TabStartCreatNewFile = [](TObject*) {};
    g.Grid.TabEndCreatNewFile = [](TObject*) {};
    g.Grid.TabClose();
    EXPECT_EQ(handed, (Texts{"a9", "b2", "c3"}));
}

// Building the main index again on an open grid reads its lines from the start of the source, so
// that the next insert keeps every record.
TEST(GridRecordIntegrity, BuildingTheIndexAgainReadsEveryLine) {
    for (const bool keyed : {false, true}) {
        FileGrid g({"b1", "c2", "d3"}, keyed);
        g.SetCurrent(1);
        g.Grid.LoadEditRec();
        g.Grid.CreateIndex();
        EXPECT_EQ(g.LineTexts(), (Texts{"b1", "c2", "d3"})) << keyed;
        Insert(g, "a4", 0);
        EXPECT_EQ(Raised([&] { PostFromContext(g, "x"); }).HelpContext, 0) << keyed << ": its line went";
        ExpectFileHolds(g, {"a4", "b1", "c2", "d3"}, true, keyed ? "keyed" : "not keyed");
    }
}

} // namespace
