#include <gtest/gtest.h>

#include <string>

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
    explicit RecordFile(const std::vector<std::string>& texts) {
        std::string name = dir_ / "lines.zol";
        CreateCompoundFile(name, 3, nullptr);
        File = WFile::Create(name);
        File->OpenLogFileWrite(1);
        for (const std::string& t : texts) File->AppendRec(0, static_cast<uint16_t>(t.size()), t.data());
        File->CloseLogFile(1, true);
    }
    std::unique_ptr<WFile> File;

private:
    TempDir dir_;
};

std::string Text(const WRec& rec) {
    return std::string(rec.data.data(), rec.len);
}

TEST(GridRecordSource, LinesAreTheRecordsOfTheLogicalFile) {
    RecordFile f({"one", "two", "three"});
    TestGrid g;
    g.Grid.TabOpen(f.File.get(), 1, true);
    ASSERT_EQ(g.Grid.LineCount, 3);
    WRec rec;
    const char* texts[] = {"one", "two", "three"};
    for (int i = 0; i < 3; ++i) {
        int pos = g.Grid.ReadLineRec(i, &rec, rOutScreen);
        EXPECT_EQ(Text(rec), texts[i]);
        EXPECT_EQ(pos, int{g.Grid.GetTabIndex(i, false)->RecPos});
        EXPECT_EQ(g.Grid.LineRecLength(i), static_cast<int>(std::string(texts[i]).size()));
    }
    // The loop stopped on the end record, which follows the last line's record.
    EXPECT_EQ(g.Grid.EndPos, g.Grid.GetTabIndex(2, false)->RecPos + 7 + 5);
    EXPECT_TRUE(g.Grid.bReady);
    g.Grid.TabClose();
    EXPECT_EQ(g.Grid.RecFile, nullptr);
    EXPECT_EQ(g.Grid.LineCount, 0);
}

TEST(GridRecordSource, EmptyLogicalFileHasNoLines) {
    RecordFile f({"x"});
    TestGrid g;
    g.Grid.TabOpen(f.File.get(), 2, true);
    EXPECT_EQ(g.Grid.LineCount, 0);
    int pos = 0;
    f.File->OpenLogFileAt(2, pos);
    EXPECT_EQ(g.Grid.EndPos, pos);
}

TEST(GridRecordSource, ShowFalseBuildsTheIndexWithoutAPage) {
    RecordFile f({"a", "b"});
    TestGrid g;
    g.Grid.TabOpen(f.File.get(), 1, false);
    EXPECT_EQ(g.Grid.LineCount, 2);
    EXPECT_EQ(g.Grid.PageRowCount, 0);
    EXPECT_TRUE(g.Grid.bShow);
}

TEST(GridRecordSource, ANumberOutsideTheFileLeavesTheGridClosed) {
    RecordFile f({"a"});
    TestGrid g;
    Raised([&] { g.Grid.TabOpen(f.File.get(), 7, true); });
    EXPECT_FALSE(g.Grid.bOpened);
    EXPECT_EQ(g.Grid.RecFile, nullptr);
    EXPECT_EQ(g.Grid.LineCount, 0);
}

} // namespace

namespace {

TEST(GridRecordSource, SecondaryIndexOverTheFile) {
    RecordFile f({"c1", "a3", "b2", "d0"});
    TestGrid g;
    g.Grid.LenBaseKey = 1;
    g.Grid.TabOnOnLoadKey = [](TObject*, char* key, WRec* rec, TZTabIndex*) {
        key[0] = rec->data[0];
        return true;
    };
    g.Grid.TabOnOnLoadDKey = [](TObject*, char* key, WRec* rec, TZTabDIndex*) { key[0] = rec->data[1]; };
    g.Grid.TabOpen(f.File.get(), 1, true);
    g.Grid.CreateDIndex();
    WRec rec;
    std::vector<std::string> shown;
    for (int i = 0; i < 4; ++i) {
        g.Grid.ReadLineRec(i, &rec, rOutScreen);
        shown.push_back(Text(rec));
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"d0", "c1", "b2", "a3"}));
    g.Grid.DropDopIndex();
    g.Grid.ReadLineRec(0, &rec, rOutScreen);
    EXPECT_EQ(Text(rec), "a3");
}

} // namespace

namespace {

// The flags screen shows records of structure 132: one string.
TEST(GridRecordSource, LineBecomesTheObjectOfItsStructure) {
    BoibFixture boib([](BoibBuilder& b) { AddStructDict(b); });
    TStructDict dict(boib.File());
    StructDict = &dict;
    Boib132 written;
    StrAssign(&written.Str0[0], "Ознака");
    WRec packed;
    dict.PackRec(132, &written, 0, &packed);
    TestGrid g;
    g.Grid.SetNumFileScreen(1443);
    int lines = 1;
    g.Grid.TabRead = [&](TObject*, TypeRead type, TZTabIndex*, WRec* rec) {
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
    g.Grid.LineToObject(0, &fromSource, nullptr);
    EXPECT_EQ(StrView(&fromSource.Str0[0]), "Ознака");
    // A kind the screen maps to no structure leaves the object as it was.
    Boib132 untouched;
    packed.type = 5;
    g.Grid.SetNumFileScreen(kScreenKinds);
    g.Grid.LineToObject(0, &untouched, &packed);
    EXPECT_EQ(StrView(&untouched.Str0[0]), "");
    StructDict = nullptr;
}

} // namespace
