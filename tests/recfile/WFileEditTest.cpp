#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "Raised.h"
#include "Records.h"
#include "recfile/WFile.h"
#include "support/RawRecordWriter.h"
#include "support/RecordingPrompt.h"
#include "support/TempDir.h"

namespace {

using Items = std::vector<std::string>;

uint32_t U32At(const std::string& bytes, size_t at) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<uint8_t>(bytes[at + i]);
    return v;
}

// Logical file 1 of a compound file of two holds the lines "aa", "bb", "cc".
class WFileEdit : public ::testing::Test {
protected:
    void SetUp() override {
        RawRecordWriter w = RawRecordWriter::NewCompound(2);
        aa = w.Record(1, NextFollows, "aa");
        bb = w.Record(1, NextFollows, "bb");
        cc = w.Record(1, NextFollows, "cc");
        end1 = w.End();
        w.SetEntry(1, aa, 35);
        w.EndHere();
        w.Save(Name());
        size = w.Size();
        file = WFile::Create(Name());
    }
    std::string Name() const { return dir / "c.zol"; }
    Items Lines() { return LogFile(*file, 1); }
    // The file as on disk, its header and directory agreeing with the object.
    std::string Disk() {
        file->Close();
        std::string bytes = ReadBytes(Name());
        file = WFile::Create(Name());
        EXPECT_EQ(U32At(bytes, 0), static_cast<uint32_t>(file->EndOffset()));
        EXPECT_EQ(file->EndOffset(), static_cast<int>(bytes.size()));
        return bytes;
    }

    TempDir dir;
    RecordingPrompt prompt;
    std::unique_ptr<WFile> file;
    uint32_t aa = 0, bb = 0, cc = 0, end1 = 0, size = 0;
};

TEST_F(WFileEdit, DeleteFlagsTheRecordAndShrinksTheLogicalFile) {
    WRec none(1);
    EXPECT_EQ(file->EditRec(kEditDelete, 1, none, 0, static_cast<int>(bb)), static_cast<int>(bb));
    EXPECT_EQ(file->LogFileSize(1), 35 - 9);
    EXPECT_EQ(file->ReadPos(), static_cast<int>(bb));
    EXPECT_EQ(Lines(), (Items{"aa", "cc"}));
    std::string bytes = Disk();
    EXPECT_EQ(static_cast<uint8_t>(bytes[bb]), 0x81);
    EXPECT_EQ(bytes.size(), size);
    EXPECT_EQ(U32At(bytes, 20), 35u - 9);
}

TEST_F(WFileEdit, ReplaceAtTheEndLeavesTheOldRecordLinkingToTheCopy) {
    WRec rec = Rec(2, "BBBB");
    int at = file->EditRec(kEditReplaceAtEnd, 1, rec, static_cast<int>(cc), static_cast<int>(bb));
    EXPECT_EQ(at, static_cast<int>(size));
    EXPECT_EQ(Lines(), (Items{"aa", "BBBB", "cc"}));
    EXPECT_EQ(file->LogFileSize(1), 35 + 2);
    std::string bytes = Disk();
    EXPECT_EQ(bytes.size(), size + 11);
    EXPECT_EQ(static_cast<uint8_t>(bytes[bb]), 0x81);
    EXPECT_EQ(U32At(bytes, bb + 1), size);
    EXPECT_EQ(U32At(bytes, size + 1), cc);
}

TEST_F(WFileEdit, InsertAfterARecordOrAtTheStart) {
    WRec x = Rec(3, "x");
    int at = file->EditRec(kEditInsertAfter, 1, x, static_cast<int>(bb), static_cast<int>(aa));
    EXPECT_EQ(at, static_cast<int>(size));
    WRec first = Rec(3, "first");
    file->EditRec(kEditInsertAfter, 1, first, static_cast<int>(aa), -1);
    EXPECT_EQ(Lines(), (Items{"first", "aa", "x", "bb", "cc"}));
    EXPECT_EQ(file->LogFileSize(1), 35 + 8 + 12);
    std::string bytes = Disk();
    EXPECT_EQ(U32At(bytes, 16), size + 8); // the directory offset moved to the new record
    EXPECT_EQ(U32At(bytes, aa + 1), size); // aa now links to x
}

TEST_F(WFileEdit, InsertIntoAnEmptyLogicalFileEndsAtItsEndRecord) {
    WRec x = Rec(1, "only");
    file->EditRec(kEditInsertAfter, 0, x, 24, -1);
    file->OpenLogFile(0);
    WRec rec;
    ASSERT_TRUE(file->ReadRec(rec));
    EXPECT_EQ(std::string(rec.data.data(), rec.len), "only");
    EXPECT_FALSE(file->ReadRec(rec));
    EXPECT_EQ(file->LogFileSize(0), 8 + 11);
}

TEST_F(WFileEdit, RewriteKeepsTheHeaderAndRefusesOtherLengthsAndDeletedRecords) {
    WRec same = Rec(9, "BB");
    EXPECT_EQ(file->EditRec(kEditRewrite, 1, same, 0, static_cast<int>(bb)), static_cast<int>(bb));
    EXPECT_EQ(Lines(), (Items{"aa", "BB", "cc"}));
    WRec longer = Rec(1, "BBB");
    Exception e = Raised([&] { file->RewriteRec(static_cast<int>(bb), longer); });
    EXPECT_EQ(e.HelpContext, 16);
    EXPECT_EQ(e.Message, Name());
    WRec none(1);
    file->EditRec(kEditDelete, 1, none, 0, static_cast<int>(cc));
    e = Raised([&] { file->RewriteRec(static_cast<int>(cc), Rec(1, "CC")); });
    EXPECT_EQ(e.HelpContext, 8);
    std::string bytes = Disk();
    EXPECT_EQ(bytes[bb], 1); // the stored type stays
    EXPECT_EQ(bytes.substr(bb + 7, 2), "BB");
}

TEST_F(WFileEdit, ReplaceInPlaceWhenTheLengthAllows) {
    WRec same = Rec(1, "XX");
    EXPECT_EQ(file->EditRec(kEditReplace, 1, same, 0, static_cast<int>(bb)), static_cast<int>(bb));
    EXPECT_EQ(file->EndOffset(), static_cast<int>(size));
    WRec longer = Rec(1, "YYY");
    int at = file->EditRec(kEditReplace, 1, longer, 0, static_cast<int>(bb));
    EXPECT_EQ(at, static_cast<int>(size));
    EXPECT_EQ(Lines(), (Items{"aa", "YYY", "cc"}));
    // The old place is a deleted record now: the line is at its copy.
    WRec shorter = Rec(1, "Z");
    EXPECT_EQ(Raised([&] { file->EditRec(kEditReplace, 1, shorter, 0, static_cast<int>(bb)); }).HelpContext,
              8);
    int again = file->EditRec(kEditReplace, 1, shorter, 0, at);
    EXPECT_EQ(again, static_cast<int>(size + 10));
    EXPECT_EQ(Lines(), (Items{"aa", "Z", "cc"}));
    EXPECT_EQ(file->LogFileSize(1), 35 - 1);
    Disk();
    WRec any = Rec(1, "Q");
    EXPECT_EQ(Raised([&] { file->EditRec(kEditReplace, 1, any, 0, static_cast<int>(end1)); }).HelpContext,
              10);
}

TEST_F(WFileEdit, ABlockOfNewRecordsIsLinkedInAtOnce) {
    WRec r1 = Rec(1, "b1"), r2 = Rec(1, "b2"), r3 = Rec(1, "b3");
    file->EditRec(kEditBlockStart, 1, r1, 0, 0);
    file->EditRec(kEditBlockNext, 1, r2, 0, 0);
    file->EditRec(kEditBlockFinish, 1, r3, static_cast<int>(cc), static_cast<int>(bb));
    EXPECT_EQ(Lines(), (Items{"aa", "bb", "b1", "b2", "b3", "cc"}));
    EXPECT_EQ(file->LogFileSize(1), 35 + 27);
    EXPECT_EQ(file->EditRec(9, 1, r1, 0, 0), 0); // any other op changes nothing
    EXPECT_EQ(Disk().size(), size + 27);
}

// The open block's records lie behind the used data until its finish links them in: they are read at
// their places (its starter shows them as lines), and what lies behind the block is still refused.
TEST_F(WFileEdit, TheOpenBlocksRecordsAreReadWhereTheyStand) {
    WRec r1 = Rec(1, "b1"), r2 = Rec(1, "b2");
    const int start = file->EndOffset();
    file->EditRec(kEditBlockStart, 1, r1, 0, 0);
    file->EditRec(kEditBlockNext, 1, r2, 0, 0);
    WRec rec;
    ASSERT_TRUE(file->ReadRecAt(start + 9, rec));
    EXPECT_EQ(std::string(rec.data.data(), rec.len), "b2");
    EXPECT_EQ(Raised([&] { file->ReadRecAt(start + 19, rec); }).HelpContext, 10);
    // A block given up is nobody's records.
    file->AbandonBlock();
    EXPECT_EQ(Raised([&] { file->ReadRecAt(start + 9, rec); }).HelpContext, 10);
}

// The file has one open block, whoever writes it: while it is open another block, or a record of it
// for another logical file, is refused before a byte is written; a block another write went over is
// refused and given up; and the block that stays open links in whole.
TEST_F(WFileEdit, OneBlockIsOpenAtATime) {
    constexpr int kAbandon = 0; // a step that gives the open block up
    struct Step {
        int op;
        int n;
        const char* text;
        bool refused = false;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        Items lines1;
        Items lines0;
    };
    const Items whole{"aa", "bb", "x1", "x2", "cc"};
    const Case cases[] = {
        {"a block for another logical file",
         {{kEditBlockStart, 1, "x1"}, {kEditBlockStart, 0, "y1", true}, {kEditBlockFinish, 1, "x2"}},
         whole,
         {}},
        {"a block for the same logical file",
         {{kEditBlockStart, 1, "x1"}, {kEditBlockStart, 1, "y1", true}, {kEditBlockFinish, 1, "x2"}},
         whole,
         {}},
        {"the block continued for another logical file",
         {{kEditBlockStart, 1, "x1"},
          {kEditBlockNext, 0, "y1", true},
          {kEditBlockFinish, 0, "y2", true},
          {kEditBlockFinish, 1, "x2"}},
         whole,
         {}},
        {"another append while the block is open",
         {{kEditBlockStart, 1, "x1"},
          {kEditInsertAfter, 0, "o", true},
          {kEditReplaceAtEnd, 1, "bbb", true},
          {kEditReplace, 1, "bbb", true},
          {kEditBlockNext, 1, "x2"},
          {kEditBlockFinish, 1, "x3"},
          {kEditBlockStart, 0, "y1"},
          {kEditBlockFinish, 0, "y2"}},
         {"aa", "bb", "x1", "x2", "x3", "cc"},
         {"y1", "y2"}},
        {"a block given up",
         {{kEditBlockStart, 1, "x1"},
          {kAbandon, 1, ""},
          {kEditBlockNext, 1, "x2", true},
          {kEditBlockStart, 0, "y1"},
          {kEditBlockFinish, 0, "y2"}},
         {"aa", "bb", "cc"},
         {"y1", "y2"}},
        {"no block",
         {{kEditBlockNext, 1, "x1", true}, {kEditBlockFinish, 1, "x2", true}},
         {"aa", "bb", "cc"},
         {}},
    };
    // Read through the file itself, which holds it unshared.
    const auto bytes = [this] {
        std::string all(static_cast<size_t>(file->FileSize()), '\0');
        file->ReadBytesAt(0, all.data(), static_cast<int>(all.size()));
        return all;
    };
    for (const Case& c : cases) {
        file.reset();
        SetUp();
        for (const Step& s : c.steps) {
            if (s.op == kAbandon) {
                file->AbandonBlock();
                continue;
            }
            // Logical file 1 takes the records between "bb" and "cc", logical file 0 at its start.
            int first0 = 0;
            file->OpenLogFileAt(0, first0);
            const int pos = s.n == 1 ? static_cast<int>(bb) : -1;
            const int link = s.n == 1 ? static_cast<int>(cc) : first0;
            WRec rec = Rec(1, s.text);
            if (!s.refused) {
                file->EditRec(s.op, s.n, rec, link, pos);
                continue;
            }
            const std::string before = bytes();
            const Exception e = Raised([&] { file->EditRec(s.op, s.n, rec, link, pos); });
            EXPECT_EQ(e.HelpContext, 0) << c.name << ", " << s.text;
            EXPECT_NE(e.Message.find(Name()), std::string::npos) << c.name << ", " << e.Message;
            EXPECT_TRUE(bytes() == before) << c.name << ", " << s.text;
        }
        EXPECT_EQ(Lines(), c.lines1) << c.name;
        Items lines0;
        file->OpenLogFile(0);
        WRec rec;
        while (file->ReadRec(rec)) lines0.push_back(std::string(rec.data.data(), rec.len));
        EXPECT_EQ(lines0, c.lines0) << c.name;
        Disk();
    }
}

// A record the line no longer has (another user of the file deleted it) is never written: the
// edits that name it raise error 8 with the file's name before a byte is written.
TEST_F(WFileEdit, AnEditNamingADeletedRecordIsRefusedBeforeItWrites) {
    WRec none(0);
    file->EditRec(kEditDelete, 1, none, 0, static_cast<int>(bb));
    struct Case {
        const char* name;
        int op;
        int pos;
        bool block = false;
    };
    const int at = static_cast<int>(bb);
    const Case cases[] = {{"delete", kEditDelete, at},
                          {"replace at the end", kEditReplaceAtEnd, at},
                          {"insert after it", kEditInsertAfter, at},
                          {"rewrite", kEditRewrite, at},
                          {"replace", kEditReplace, at},
                          {"finish a block after it", kEditBlockFinish, at, true}};
    const auto bytes = [this] {
        std::string all(static_cast<size_t>(file->FileSize()), '\0');
        file->ReadBytesAt(0, all.data(), static_cast<int>(all.size()));
        return all;
    };
    for (const Case& c : cases) {
        if (c.block) {
            WRec first = Rec(1, "x1");
            file->EditRec(kEditBlockStart, 1, first, 0, 0);
        }
        const std::string before = bytes();
        WRec rec = Rec(1, "XX");
        const Exception e = Raised([&] { file->EditRec(c.op, 1, rec, static_cast<int>(cc), c.pos); });
        EXPECT_EQ(e.HelpContext, 8) << c.name;
        EXPECT_EQ(e.Message, Name()) << c.name;
        file->AbandonBlock();
        EXPECT_TRUE(bytes() == before) << c.name;
        EXPECT_EQ(file->LogFileSize(1), 35 - 9) << c.name;
        EXPECT_EQ(Lines(), (Items{"aa", "cc"})) << c.name;
    }
}

// While a block holds the end of the used data no logical file is merged there either.
TEST_F(WFileEdit, ALogicalFileIsNotMergedOverAnOpenBlock) {
    WRec first = Rec(1, "x1");
    file->EditRec(kEditBlockStart, 1, first, 0, 0);
    file->OpenLogFileWrite(0);
    file->AppendRec(0, 1, "y");
    const Exception e = Raised([&] { file->CloseLogFile(0, true); });
    EXPECT_NE(e.Message.find(Name()), std::string::npos) << e.Message;
    EXPECT_EQ(file->WriteLogFile(), 0) << "still being written";
    WRec last = Rec(1, "x2");
    file->EditRec(kEditBlockFinish, 1, last, static_cast<int>(cc), static_cast<int>(bb));
    file->CloseLogFile(0, true);
    EXPECT_EQ(Lines(), (Items{"aa", "bb", "x1", "x2", "cc"}));
    EXPECT_EQ(LogFile(*file, 0), Items{"y"});
    EXPECT_EQ(file->CheckIntegrity(), Items{});
}

TEST_F(WFileEdit, ClearLogFile) {
    std::string before = Disk();
    file->ClearLogFile(0); // already empty: nothing written
    EXPECT_EQ(Disk(), before);
    file->ClearLogFile(1);
    EXPECT_EQ(Lines(), Items{});
    std::string bytes = Disk();
    EXPECT_EQ(U32At(bytes, 20), 8u);
    EXPECT_EQ(bytes.substr(aa, 8), std::string("\x00\xFF\xFF\xFF\xFF\x01\x00\x40", 8));
}

TEST_F(WFileEdit, FlagRelinkPatchAndPeek) {
    EXPECT_EQ(file->FlagRec(static_cast<int>(cc), 0x40), 2);
    EXPECT_EQ(file->RelinkRec(static_cast<int>(aa), static_cast<int32_t>(cc), 0), 2);
    EXPECT_EQ(Lines(), (Items{"aa", "cc"}));
    file->PatchAt(static_cast<int>(cc), 7, "CC", 2);
    char got[3] = {};
    file->PeekAt(static_cast<int>(cc), 0, got, 1);
    EXPECT_EQ(got[0], 0x41);
    file->PeekAt(static_cast<int>(cc), 7, got, 2);
    EXPECT_STREQ(got, "CC");
    file->SetLogFileStart(1, static_cast<int>(cc));
    EXPECT_EQ(Lines(), Items{"CC"});
    for (int pos : {-1, static_cast<int>(size) - 3, static_cast<int>(size) + 1}) {
        EXPECT_EQ(Raised([&] { file->FlagRec(pos, 0x40); }).HelpContext, 10);
        EXPECT_EQ(Raised([&] { file->PatchAt(pos, 0, "abcd", 4); }).HelpContext, 10);
    }
    EXPECT_EQ(Disk().size(), size);
}

TEST_F(WFileEdit, InPlaceChangesNeedAReadWriteFile) {
    file.reset();
    file = WFile::CreateReadOnly(Name());
    WRec rec = Rec(1, "bb");
    EXPECT_EQ(Raised([&] { file->RewriteRec(static_cast<int>(bb), rec); }).Message,
              "Файл " + Name() + " не открыт только для чтения/записи");
    EXPECT_EQ(Raised([&] { file->WriteRecRaw(rec); }).Message,
              "Файл " + Name() + " не открыт только для записи");
    EXPECT_EQ(Raised([&] { file->FlagRec(static_cast<int>(bb), 0x40); }).HelpContext, 18);
    file->Close();
    file = WFile::CreateMode(dir / "s.zol", 6);
    EXPECT_EQ(Raised([&] { file->ClearLogFile(0); }).Message,
              "Для файла " + file->Name() + " невозможна очистка логического файла");
}

TEST_F(WFileEdit, MoveAndExchangeRecordsWithinTheChain) {
    int moved = file->MoveRecAfter(1, static_cast<int>(cc), static_cast<int>(aa), static_cast<int>(bb));
    EXPECT_EQ(moved, static_cast<int>(size));
    EXPECT_EQ(Lines(), (Items{"aa", "cc", "bb"}));
    EXPECT_EQ(file->LogFileSize(1), 35);
    file->ExchangeRecs(1, static_cast<int>(aa), static_cast<int>(bb)); // equal lengths: in place
    EXPECT_EQ(Lines(), (Items{"bb", "cc", "aa"}));
    WRec longer = Rec(1, "long");
    file->EditRec(kEditReplace, 1, longer, 0, static_cast<int>(bb));
    file->ExchangeRecs(1, static_cast<int>(aa), static_cast<int>(bb)); // bb leads to its copy
    EXPECT_EQ(Lines(), (Items{"long", "cc", "bb"}));
    EXPECT_EQ(file->LogFileSize(1), 35 + 2);
    EXPECT_EQ(Raised([&] { file->MoveRecAfter(1, static_cast<int>(end1), -1, 0); }).HelpContext, 10);
    Disk();
}

TEST_F(WFileEdit, AppendLogicalAndSimpleFiles) {
    file->AppendLogFile(1, *file, 1); // onto itself: what it held, once
    EXPECT_EQ(Lines(), (Items{"aa", "bb", "cc", "aa", "bb", "cc"}));
    EXPECT_EQ(file->LogFileSize(1), 35 + 27);
    auto s = WFile::CreateMode(dir / "s.zol", 6);
    s->AppendRec(1, 1, "x");
    WRec big(25000);
    big.len = 25000;
    s->WriteRec(big);
    s->AppendRec(1, 1, "y");
    s->Close();
    file->AppendSimpleFile(0, dir / "s.zol");
    file->OpenLogFile(0);
    WRec rec(30000);
    Items got;
    while (file->ReadRecLong(rec)) got.push_back(std::string(rec.data.data(), std::min<int>(rec.len, 2)));
    EXPECT_EQ(got, (Items{"x", std::string(2, '\0'), "y"}));
    EXPECT_EQ(file->LogFileSize(0), 8 + 8 + 25007 + 8);
    Disk();
}

// Records appended to a logical file go behind its last live record, so that an empty record the
// readers step over after it stays in the chain that counts it.
TEST_F(WFileEdit, AppendingKeepsTheRecordsTheReadersStepOver) {
    file->OpenLogFileWrite(0);
    file->AppendRec(1, 1, "x");
    file->AppendRec(1, 0, "");
    file->CloseLogFile(0, true);
    file->AppendLogFile(0, *file, 1);
    EXPECT_EQ(file->CheckIntegrity(), std::vector<std::string>{});
    EXPECT_EQ(file->LogFileSize(0), 8 + 7 + 27 + 8);
    file->OpenLogFile(0);
    WRec rec;
    Items got;
    while (file->ReadRec(rec)) got.push_back(std::string(rec.data.data(), rec.len));
    EXPECT_EQ(got, (Items{"x", "aa", "bb", "cc"}));
}

// A record the readers step over (empty, or longer than MaxRecLen) would take its link with it and cut
// the logical file there: every write of a line's record refuses one, naming the file, before a byte
// is written, so that every line still reads.
TEST_F(WFileEdit, ALineRecordTheReadersStepOverIsRefused) {
    const std::string before = Disk();
    const int pos = static_cast<int>(bb);
    struct Op {
        int op;
        int link;
        int pos;
    } ops[] = {{kEditReplaceAtEnd, static_cast<int>(cc), pos},
               {kEditInsertAfter, static_cast<int>(cc), pos},
               {kEditRewrite, 0, pos},
               {kEditReplace, 0, pos},
               {kEditBlockStart, 0, 0},
               {kEditBlockFinish, static_cast<int>(cc), pos}};
    for (const int len : {0, MaxRecLen + 1}) {
        for (const Op& o : ops) {
            WRec rec(MaxRecLen + 1);
            rec.type = 1;
            rec.len = static_cast<uint16_t>(len);
            Exception e = Raised([&] { file->EditRec(o.op, 1, rec, o.link, o.pos); });
            EXPECT_NE(e.Message.find(Name()), std::string::npos) << "op " << o.op << ", length " << len;
            EXPECT_EQ(e.HelpContext, len == 0 ? 0 : 11) << "op " << o.op;
            EXPECT_TRUE(Disk() == before) << "op " << o.op << ", length " << len;
            EXPECT_EQ(Lines(), (Items{"aa", "bb", "cc"}));
        }
    }
    // A block goes on only with records the readers take: its start stays behind the used data,
    // linked nowhere.
    WRec b1 = Rec(1, "b1");
    file->EditRec(kEditBlockStart, 1, b1, 0, 0);
    WRec empty(1);
    EXPECT_NE(Raised([&] { file->EditRec(kEditBlockNext, 1, empty, 0, 0); }).Message.find(Name()),
              std::string::npos);
    EXPECT_EQ(Lines(), (Items{"aa", "bb", "cc"}));
    file->AbandonBlock();
    // The longest record the readers take is written.
    WRec longest(MaxRecLen);
    longest.type = 1;
    longest.len = MaxRecLen;
    file->EditRec(kEditInsertAfter, 1, longest, static_cast<int>(cc), pos);
    EXPECT_EQ(Lines().size(), 4u);
}

// A record of the single byte "@" reads as the end of its stream and would lose every record behind
// it: every writer refuses it, naming the file, before a byte is written.
TEST_F(WFileEdit, ARecordThatReadsAsTheEndIsRefused) {
    const std::string before = Disk();
    const int pos = static_cast<int>(bb);
    const int next = static_cast<int>(cc);
    const struct {
        const char* what;
        std::function<void(WFile&, WRec&)> write;
    } writers[] = {
        {"replaced at the end", [=](WFile& f, WRec& r) { f.EditRec(kEditReplaceAtEnd, 1, r, next, pos); }},
        {"inserted", [=](WFile& f, WRec& r) { f.EditRec(kEditInsertAfter, 1, r, next, pos); }},
        {"replaced", [=](WFile& f, WRec& r) { f.EditRec(kEditReplace, 1, r, 0, pos); }},
        {"a block begun", [](WFile& f, WRec& r) { f.EditRec(kEditBlockStart, 1, r, 0, 0); }},
        {"appended to a logical file",
         [](WFile& f, WRec& r) {
             f.OpenLogFileWrite(0);
             f.AppendRec(r.type, r.len, r.data.data());
         }},
        {"written to a logical file",
         [](WFile& f, WRec& r) {
             f.OpenLogFileWrite(0);
             f.WriteRec(r);
         }},
    };
    for (const auto& w : writers) {
        WRec end = Rec(0x22, "@");
        const Exception e = Raised([&] { w.write(*file, end); });
        EXPECT_NE(e.Message.find(Name()), std::string::npos) << w.what << ": " << e.Message;
        EXPECT_NE(e.Message.find("\"@\""), std::string::npos) << w.what << ": " << e.Message;
        file->AbandonLogFile();
        EXPECT_TRUE(Disk() == before) << w.what;
        EXPECT_EQ(Lines(), (Items{"aa", "bb", "cc"})) << w.what;
    }
}

// The shared work file of an owner's grid holds its written lines: each is read back at its position.
TEST(WFileSimpleWrite, AppendRecAtEndRefusesARecordTheReadersStepOver) {
    TempDir dir;
    std::string name = dir / "s.zol";
    WriteBytes(name, "");
    auto f = WFile::CreateMode(name, 3);
    for (const int len : {0, MaxRecLen + 1}) {
        WRec rec(MaxRecLen + 1);
        rec.len = static_cast<uint16_t>(len);
        EXPECT_NE(Raised([&] { f->AppendRecAtEnd(rec); }).Message.find(name), std::string::npos) << len;
        EXPECT_EQ(f->EndOffset(), 0);
    }
    f->Close();
    EXPECT_EQ(ReadBytes(name), "");
}

// An end beyond the file is damage: appending there would grow the file by the gap (up to 2 GB of
// zeros) before the first byte of the record. Every write at end refuses it and leaves the file.
TEST(WFileEndBeyondTheFile, WritesAtEndAreRefused) {
    struct Case {
        const char* what;
        void (*write)(WFile& f);
    } cases[] = {
        {"closing a logical file",
         [](WFile& f) {
             f.OpenLogFileWrite(1);
             f.AppendRec(1, 3, "new");
             f.CloseLogFile(1, true);
         }},
        {"inserting a record",
         [](WFile& f) {
             WRec rec = Rec(1, "new");
             f.EditRec(kEditInsertAfter, 1, rec, 40, -1);
         }},
        {"replacing a record at the end",
         [](WFile& f) {
             WRec rec = Rec(1, "new");
             f.EditRec(kEditReplaceAtEnd, 1, rec, 51, 40);
         }},
        {"starting a block",
         [](WFile& f) {
             WRec rec = Rec(1, "new");
             f.EditRec(kEditBlockStart, 1, rec, 0, 0);
         }},
    };
    RecordingPrompt prompt;
    TempDir dir;
    std::string name = dir / "c.zol";
    RawRecordWriter w = RawRecordWriter::NewCompound(2);
    w.Record(1, NextFollows, "line");
    w.End();
    w.SetEntry(1, 40, 19);
    w.SetEnd(4096);
    for (const Case& c : cases) {
        w.Save(name);
        auto f = WFile::Create(name);
        Exception e = Raised([&] { c.write(*f); });
        EXPECT_EQ(e.HelpContext, 10) << c.what;
        EXPECT_EQ(e.Message, name + "|4096") << c.what;
        f->AbandonLogFile();
        f.reset();
        std::string after = ReadBytes(name);
        EXPECT_EQ(after.size(), w.Size()) << c.what;
        EXPECT_TRUE(after == w.Bytes()) << c.what;
    }
}

} // namespace
