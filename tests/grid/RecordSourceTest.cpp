/*
 * Tests how a grid gets its lines when TabOpen builds its index, either from a logical file of a
 * compound file or from the owner's TabRead event. Handlers are set before TabOpen, since it calls
 * them while it runs. ReadLineRec then fetches a record by line number, in main or secondary
 * order, and LineToObject turns a line's record into the object of its structure. Closing, a
 * failed opening and an empty logical file are tested for the state they leave.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BoibFixture.h"
#include "BoibTestScreens.h"
#include "GridTestHost.h"
#include "recfile/FileServices.h"
#include "recfile/Raised.h"
#include "structs/BoibClasses.h"
#include "structs/StructDict.h"
#include "support/TempDir.h"

namespace {

// A compound file whose logical file 1 holds the given texts, one record each; logical file 2 is
// empty.
class RecordFile {
public:
    // Writes the texts to logical file 1 in the order given and closes it again, so a test starts
    // with no logical file open for writing. The length is narrowed to 16 bits, so a text has to
    // stay under 65536 bytes.
    explicit RecordFile(const std::vector<std::string>& texts) {
        std::string name = dir_ / "lines.zol";
        CreateCompoundFile(name, 3, nullptr);
        File = WFile::Create(name);
        File->OpenLogFileWrite(1);
        for (const std::string& t : texts) File->AppendRec(0, static_cast<uint16_t>(t.size()), t.data());
        File->CloseLogFile(1, true);
    }
    // Owned here, while the grid gets the bare pointer. The tests declare the RecordFile before
    // the TestGrid, so the grid is destroyed first.
    std::unique_ptr<WFile> File;

private:
    TempDir dir_;
};

// Takes the length from rec.len and not from a terminator, so bytes left in a reused buffer by a
// longer record don't count.
std::string Text(const WRec& rec) {
    return std::string(rec.data.data(), rec.len);
}

TEST(GridRecordSource, LinesAreTheRecordsOfTheLogicalFile) {
    RecordFile f({"one", "two", "three"});
    TestGrid g;
    g.Grid.TabOpen(f.File.get(), 1, true);
    ASSERT_EQ(g.Grid.LineCount(), 3);
    WRec rec;
    const char* texts[] = {"one", "two", "three"};
    for (int i = 0; i < 3; ++i) {
        int pos = g.Grid.ReadLineRec(i, &rec, rOutScreen);
        EXPECT_EQ(Text(rec), texts[i]);
        // The position returned by the read has to be the one the index stored for that line.
        EXPECT_EQ(pos, int{g.Grid.GetTabIndex(i, false)->RecPos});
        EXPECT_EQ(g.Grid.LineRecLength(i), static_cast<int>(std::string(texts[i]).size()));
    }
    // The loop stopped on the end record, which follows the last line's record.
    EXPECT_EQ(g.Grid.EndPos(), g.Grid.GetTabIndex(2, false)->RecPos + 7 + 5);
    EXPECT_TRUE(g.Grid.bReady());
    g.Grid.TabClose();
    EXPECT_EQ(g.Grid.RecFile(), nullptr);
    EXPECT_EQ(g.Grid.LineCount(), 0);
}

TEST(GridRecordSource, EmptyLogicalFileHasNoLines) {
    RecordFile f({"x"});
    TestGrid g;
    g.Grid.TabOpen(f.File.get(), 2, true);
    EXPECT_EQ(g.Grid.LineCount(), 0);
    int pos = 0;
    // Opened again without the grid, to get a position to compare with the grid's end.
    f.File->OpenLogFileAt(2, pos);
    EXPECT_EQ(g.Grid.EndPos(), pos);
}

TEST(GridRecordSource, ShowFalseBuildsTheIndexWithoutAPage) {
    RecordFile f({"a", "b"});
    TestGrid g;
    g.Grid.TabOpen(f.File.get(), 1, false);
    EXPECT_EQ(g.Grid.LineCount(), 2);
    EXPECT_EQ(g.Grid.PageRowCount(), 0);
    // The false passed to TabOpen doesn't stay as the grid's state.
    EXPECT_TRUE(g.Grid.bShow());
}

TEST(GridRecordSource, ANumberOutsideTheFileLeavesTheGridClosed) {
    RecordFile f({"a"});
    TestGrid g;
    Raised([&] { g.Grid.TabOpen(f.File.get(), 7, true); });
    EXPECT_FALSE(g.Grid.bOpened());
    EXPECT_EQ(g.Grid.RecFile(), nullptr);
    EXPECT_EQ(g.Grid.LineCount(), 0);
}

} // namespace

namespace {

// The secondary keys are taken line by line in main order; equal keys keep that order.
TEST(GridRecordSource, SecondaryIndexOverTheFile) {
    struct Case {
        std::vector<std::string> Records; // in file order
        std::vector<std::string> Seen;    // by the secondary key event
        std::vector<std::string> Shown;   // in secondary order
    };
    // In the first case the letter gives the main order a3, b2, c1, d0, and the digits 3, 2, 1, 0
    // then reverse it. In the last, a1 and c1 share the digit 1 and stay in main order before b2.
    const Case cases[] = {
        {{"c1", "a3", "b2", "d0"}, {"a3", "b2", "c1", "d0"}, {"d0", "c1", "b2", "a3"}},
        {{"c1", "a1", "b1"}, {"a1", "b1", "c1"}, {"a1", "b1", "c1"}},
        {{"b2", "c1", "a1"}, {"a1", "b2", "c1"}, {"a1", "c1", "b2"}},
    };
    for (const Case& c : cases) {
        RecordFile f(c.Records);
        TestGrid g;
        g.Grid.SetLenBaseKey(1);
        g.Grid.TabOnOnLoadKey = [](TObject*, char* key, WRec* rec, TZTabIndex*) {
            key[0] = rec->data[0];
            return true;
        };
        std::vector<std::string> seen;
        // Called line by line as the secondary index is built, so seen records the order of the
        // calls as well as supplying the keys.
        g.Grid.TabOnOnLoadDKey = [&](TObject*, char* key, WRec* rec, TZTabDIndex*) {
            seen.push_back(Text(*rec));
            key[0] = rec->data[1];
        };
        g.Grid.TabOpen(f.File.get(), 1, true);
        g.Grid.CreateDIndex();
        EXPECT_EQ(seen, c.Seen);
        WRec rec;
        std::vector<std::string> shown;
        for (int i = 0; i < g.Grid.LineCount(); ++i) {
            g.Grid.ReadLineRec(i, &rec, rOutScreen);
            shown.push_back(Text(rec));
        }
        EXPECT_EQ(shown, c.Shown);
        g.Grid.DropDopIndex();
        g.Grid.ReadLineRec(0, &rec, rOutScreen);
        EXPECT_EQ(Text(rec), c.Seen[0]);
    }
}

// Opening asks the owner in order: every header cell, TabInit, the lines, PostIndex.
TEST(GridRecordSource, OpeningAsksTheOwnerInOrder) {
    BoibFixture boib;
    TestGrid g;
    g.Grid.LoadScreen(kScreenTwoLevel);
    ASSERT_GT(g.Grid.ShapHeadCount(), 1);
    std::vector<std::string> asked, expected;
    for (int i = 0; i < g.Grid.ShapHeadCount(); ++i) expected.push_back("cell " + std::to_string(i));
    for (const char* e : {"init", "read", "read", "index 0"}) expected.emplace_back(e);
    g.Grid.TabChgShpCell = [&](TObject*, int n, TZCell* cell) {
        asked.push_back("cell " + std::to_string(n));
        // Compares addresses: the owner is handed the grid's own cell, not a copy.
        EXPECT_EQ(cell, g.Grid.ShapCells()[static_cast<size_t>(n)].get());
    };
    g.Grid.TabInit = [&](TObject*) { asked.emplace_back("init"); };
    int lines = 1;
    g.Grid.TabRead = [&](TObject*, TypeRead type, TZTabIndex*, WRec* rec) {
        if (type == rCreateIndex) asked.emplace_back("read");
        rec->len = 1;
        // One line takes two index reads: the first finds lines at 1 and returns true, the second
        // finds 0 and ends the index. Reads of other types succeed without touching the count.
        return type != rCreateIndex || lines-- > 0;
    };
    g.Grid.PostIndex = [&](TObject*, etpPostIndex kind) {
        asked.push_back("index " + std::to_string(kind));
        return true;
    };
    g.Grid.TabOpen(nullptr, 0, true);
    EXPECT_EQ(asked, expected);
    EXPECT_EQ(g.Grid.LineCount(), 1);
    // The handler holds asked by reference, and asked, declared after g, is destroyed before it.
    g.Grid.PostIndex = nullptr;
}

// With TabInit the owner prepares the file: the grid reads on from where the owner left it.
TEST(GridRecordSource, TabInitOpensTheFileInsteadOfTheGrid) {
    RecordFile f({"a", "b", "c"});
    TestGrid g;
    // Reading one record here moves the file past "a", so the index starts at "b" and has two
    // lines.
    g.Grid.TabInit = [&](TObject*) {
        WRec skipped;
        f.File->OpenLogFile(1);
        f.File->ReadRec(skipped);
    };
    g.Grid.TabOpen(f.File.get(), 1, true);
    ASSERT_EQ(g.Grid.LineCount(), 2);
    WRec rec;
    g.Grid.ReadLineRec(0, &rec, rOutScreen);
    EXPECT_EQ(Text(rec), "b");
}

} // namespace

namespace {

// The flags screen shows records of structure 132: one string.
TEST(GridRecordSource, LineBecomesTheObjectOfItsStructure) {
    BoibFixture boib([](BoibBuilder& b) { AddStructDict(b); });
    TStructDict dict(boib.File());
    // A global pointer to a local object, so it has to be reset before dict goes out of scope.
    StructDict = &dict;
    Boib132 written;
    StrAssign(&written.Str0[0], "Ознака");
    WRec packed;
    dict.PackRec(132, &written, 0, &packed);
    TestGrid g;
    g.Grid.SetNumFileScreen(1443);
    int lines = 1;
    g.Grid.TabRead = [&](TObject*, TypeRead type, TZTabIndex*, WRec* rec) {
        // The count is tested before it drops: 1 gives the line, 0 ends the index. Later reads
        // skip the test and get the same packed record.
        if (type == rCreateIndex && lines-- == 0) return false;
        rec->type = packed.type;
        rec->len = packed.len;
        std::copy(packed.data.begin(), packed.data.begin() + packed.len, rec->data.begin());
        return true;
    };
    g.Grid.TabOpen(nullptr, 0, true);
    Boib132 read;
    g.Grid.LineToObject(0, &read, &packed);
    EXPECT_EQ(StrView(&read.Str0[0]), "Ознака");
    Boib132 fromSource;
    // With no record passed, the text has to come through TabRead, as the grid was opened without
    // a file.
    g.Grid.LineToObject(0, &fromSource, nullptr);
    EXPECT_EQ(StrView(&fromSource.Str0[0]), "Ознака");
    // A kind the screen maps to no structure leaves the object as it was.
    Boib132 untouched;
    // Just the type changes; the packed bytes still hold the string, so an empty Str0 shows that
    // nothing was unpacked.
    packed.type = 5;
    g.Grid.SetNumFileScreen(kScreenKinds);
    g.Grid.LineToObject(0, &untouched, &packed);
    EXPECT_EQ(StrView(&untouched.Str0[0]), "");
    StructDict = nullptr;
}

} // namespace
