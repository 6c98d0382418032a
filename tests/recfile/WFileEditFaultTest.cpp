// Every edit of a record file stopped at each of its writes in turn by an I/O error: the edit either
// raises and leaves the file as it was, or returns and leaves it as the edit makes it; the object's
// memory agrees with the disk either way, and the file opened again says the same.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Records.h"
#include "os/WriteFaults.h"
#include "recfile/FileServices.h"
#include "recfile/RecordFormat.h"
#include "recfile/WFile.h"
#include "rtl/Exception.h"
#include "support/TempDir.h"

namespace {

using Items = std::vector<std::string>;

const Items kBefore = {"aa", "bb", "cc", "ddd"};

// Logical file 1 of a compound file of three holds kBefore; logical file 2 holds "zz".
std::unique_ptr<WFile> MakeFile(const std::string& name) {
    CreateCompoundFile(name, 3, nullptr);
    auto file = WFile::Create(name);
    WriteTexts(*file, 1, kBefore);
    WriteTexts(*file, 2, {"zz"});
    return file;
}

// The bytes logical file n holds by the format: its records and its end record.
int SizeOf(const Items& texts) {
    int size = EndRecordSize;
    for (const std::string& t : texts) size += RecHeaderSize + static_cast<int>(t.size());
    return size;
}

using Steps = std::function<void(WFile&, const std::vector<int>&)>; // given the positions of logical file 1

struct Edit {
    const char* Name;
    Steps Run;
    Items After;
};

// The link and pos of an edit, picked by index from the positions of logical file 1; -1 picks none
// (link 0, pos -1: the start).
int Link(const std::vector<int>& at, int i) {
    return i < 0 ? 0 : at[static_cast<size_t>(i)];
}
int Pos(const std::vector<int>& at, int i) {
    return i < 0 ? -1 : at[static_cast<size_t>(i)];
}

// One EditRec of a record holding text.
Steps One(int op, const std::string& text, int link, int pos) {
    return [=](WFile& f, const std::vector<int>& at) {
        WRec r = Rec(0, text);
        f.EditRec(op, 1, r, Link(at, link), Pos(at, pos));
    };
}

// A block of records holding texts (two at least), started, continued and finished.
Steps Block(const Items& texts, int link, int pos) {
    return [=](WFile& f, const std::vector<int>& at) {
        for (size_t i = 0; i < texts.size(); ++i) {
            WRec r = Rec(0, texts[i]);
            const int op = i == 0                 ? kEditBlockStart
                           : i + 1 < texts.size() ? kEditBlockNext
                                                  : kEditBlockFinish;
            f.EditRec(op, 1, r, op == kEditBlockFinish ? Link(at, link) : 0,
                      op == kEditBlockFinish ? Pos(at, pos) : 0);
        }
    };
}

std::vector<Edit> Edits() {
    return {
        {"delete", One(kEditDelete, "", -1, 1), {"aa", "cc", "ddd"}},
        {"insert after a record", One(kEditInsertAfter, "nn", 2, 1), {"aa", "bb", "nn", "cc", "ddd"}},
        {"insert at the start", One(kEditInsertAfter, "nn", 0, -1), {"nn", "aa", "bb", "cc", "ddd"}},
        {"rewrite in place", One(kEditRewrite, "BB", -1, 1), {"aa", "BB", "cc", "ddd"}},
        {"replace at the end", One(kEditReplaceAtEnd, "bbbb", 2, 1), {"aa", "bbbb", "cc", "ddd"}},
        {"replace at the end, same length", One(kEditReplaceAtEnd, "b2", 2, 1), {"aa", "b2", "cc", "ddd"}},
        {"replace, longer", One(kEditReplace, "bbb", -1, 1), {"aa", "bbb", "cc", "ddd"}},
        {"replace, same length", One(kEditReplace, "b3", -1, 1), {"aa", "b3", "cc", "ddd"}},
        {"block after a record",
         Block({"x1", "x2", "x3"}, 2, 1),
         {"aa", "bb", "x1", "x2", "x3", "cc", "ddd"}},
        {"block at the start", Block({"x1", "x2"}, 0, -1), {"x1", "x2", "aa", "bb", "cc", "ddd"}},
        {"move",
         [](WFile& f, const std::vector<int>& at) { f.MoveRecAfter(1, at[1], at[3], at[4]); },
         {"aa", "cc", "ddd", "bb"}},
        {"exchange, lengths differing",
         [](WFile& f, const std::vector<int>& at) { f.ExchangeRecs(1, at[1], at[3]); },
         {"aa", "ddd", "cc", "bb"}},
        {"append a logical file to itself",
         [](WFile& f, const std::vector<int>&) { f.AppendLogFile(1, f, 1); },
         {"aa", "bb", "cc", "ddd", "aa", "bb", "cc", "ddd"}},
        {"exchange, same lengths",
         [](WFile& f, const std::vector<int>& at) { f.ExchangeRecs(1, at[0], at[1]); },
         {"bb", "aa", "cc", "ddd"}},
    };
}

// What is wrong with the file against the records it should hold; empty when nothing is.
std::string Wrong(WFile& f, const Items& texts) {
    std::string out;
    for (const std::string& finding : f.CheckIntegrity()) out += finding + "; ";
    const Items got = LogFile(f, 1);
    if (got != texts) out += "logical file 1 holds " + ::testing::PrintToString(got) + "; ";
    if (f.LogFileSize(1) != SizeOf(texts)) out += "size " + std::to_string(f.LogFileSize(1)) + "; ";
    if (LogFile(f, 2) != Items{"zz"}) out += "logical file 2 changed; ";
    return out;
}

TEST(WFileEditFault, EachFailingWriteLeavesTheStateBeforeOrAfterAsReported) {
    int cases = 0;
    for (const Edit& edit : Edits()) {
        uint64_t writes = 0;
        {
            TempDir dir;
            auto file = MakeFile(dir / "c.zol");
            const std::vector<int> at = Positions(*file, 1);
            const uint64_t from = os::WritesCounted();
            edit.Run(*file, at);
            writes = os::WritesCounted() - from;
            ASSERT_EQ(Wrong(*file, edit.After), "") << edit.Name;
        }
        ASSERT_GT(writes, 0u) << edit.Name;
        for (uint64_t k = 1; k <= writes; ++k) {
            SCOPED_TRACE(std::string(edit.Name) + ", write " + std::to_string(k) + " of " +
                         std::to_string(writes) + " failing");
            TempDir dir;
            auto file = MakeFile(dir / "c.zol");
            const std::vector<int> at = Positions(*file, 1);
            os::FailWriteAt(k);
            bool done = true;
            try {
                edit.Run(*file, at);
            } catch (const Exception& e) {
                done = false;
                EXPECT_NE(e.Message.find(file->Name()), std::string::npos) << e.Message;
            }
            EXPECT_FALSE(os::WriteFailurePending());
            os::FailWriteAt(0);
            file->AbandonBlock();
            const Items& expected = done ? edit.After : kBefore;
            EXPECT_EQ(Wrong(*file, expected), "") << (done ? "reported done" : "reported not done");
            file->Close();
            file = WFile::Create(dir / "c.zol");
            EXPECT_EQ(Wrong(*file, expected), "") << "opened again";
            // The file goes on working.
            WRec r = Rec(0, "ee");
            file->EditRec(kEditInsertAfter, 1, r, Positions(*file, 1).front(), -1);
            EXPECT_EQ(file->CheckIntegrity(), Items{});
            ++cases;
        }
    }
    EXPECT_GT(cases, 40);
}

} // namespace
