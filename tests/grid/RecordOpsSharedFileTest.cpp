// Two grids on one record file: an edit of a line whose record the other grid deleted is refused
// before anything is written, and an append while the other grid's block is open never goes over it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "RecordOpsFixture.h"
#include "os/WriteFaults.h"
#include "rtl/Exception.h"

namespace {

using Texts = std::vector<std::string>;

// A second grid over logical file n of g's record file.
struct SecondGrid : TestGrid {
    SecondGrid(FileGrid& g, int n) {
        GiveDataArea(400);
        Grid.TabOpen(g.File.get(), n, true);
    }
    ~SecondGrid() { Grid.CloseReporting(); }
    SecondGrid(const SecondGrid&) = delete;
    SecondGrid& operator=(const SecondGrid&) = delete;
};

struct StaleEdit {
    const char* Name;
    std::function<void(TZTableCore&)> Run; // on line 1, whose record the other grid deleted
};

TEST(GridRecordOpsSharedFile, AnEditOfARecordTheOtherGridDeletedIsRefused) {
    const std::vector<StaleEdit> edits = {
        {"WriteRecord(5)",
         [](TZTableCore& b) {
             int line = 1;
             b.WriteRecord(5, &line, FileGrid::Rec("XX").get(), false, false);
         }},
        {"WriteRecord(5) longer",
         [](TZTableCore& b) {
             int line = 1;
             b.WriteRecord(5, &line, FileGrid::Rec("XXXX").get(), false, false);
         }},
        {"WriteRecord(4)",
         [](TZTableCore& b) {
             int line = 1;
             b.WriteRecord(4, &line, FileGrid::Rec("XX").get(), false, false);
         }},
        {"WriteRecord(1)",
         [](TZTableCore& b) {
             int line = 1;
             b.WriteRecord(1, &line, nullptr, false, false);
         }},
        {"PostRecord",
         [](TZTableCore& b) {
             int line = 1;
             b.PostRecord(false, false, nullptr, nullptr, false, FileGrid::Rec("XX").get(), &line);
         }},
        {"InsertRecord after it",
         [](TZTableCore& b) {
             int line = 2;
             b.InsertRecord(FileGrid::Rec("XX").get(), nullptr, &line, false);
         }},
    };
    for (const StaleEdit& edit : edits) {
        SCOPED_TRACE(edit.Name);
        FileGrid a({"aa", "bb", "cc", "dd"});
        SecondGrid b(a, 1);
        int line = 1;
        a.Grid.WriteRecord(1, &line, nullptr, false, false);
        const int size = a.File->LogFileSize(1);
        const uint64_t writes = os::WritesCounted();
        std::string message;
        try {
            edit.Run(b.Grid);
        } catch (const Exception& e) {
            message = e.Message;
        }
        EXPECT_NE(message.find(a.File->Name()), std::string::npos) << "raised \"" << message << "\"";
        EXPECT_EQ(os::WritesCounted(), writes) << "written before the refusal";
        EXPECT_EQ(a.FileTexts(), (Texts{"aa", "cc", "dd"}));
        EXPECT_EQ(a.File->LogFileSize(1), size);
        EXPECT_EQ(a.Mismatch(), "");
        a.Reopen();
        EXPECT_EQ(a.FileTexts(), (Texts{"aa", "cc", "dd"}));
        EXPECT_EQ(a.Mismatch(), "");
    }
}

// Grids on logical files 1 and 2: the first begins a block, the second's append of a longer record
// fails at its data (after its header went over the block's first record), or is refused: the block is
// finished whole, and nothing of the append is seen.
TEST(GridRecordOpsSharedFile, AnAppendWhileTheOtherGridsBlockIsOpenLeavesTheBlockWhole) {
    FileGrid a({"a1", "a2"});
    a.File->OpenLogFileWrite(2);
    a.File->AppendRec(0, 2, "b1");
    a.File->CloseLogFile(2, true);
    SecondGrid b(a, 2);
    a.Grid.AddRecordAt(kEditBlockStart, 2, false, FileGrid::Rec("x1").get());
    os::FailWriteAt(4);
    int line = 1;
    EXPECT_THROW(b.Grid.InsertRecord(FileGrid::Rec("b2long").get(), nullptr, &line, false), Exception);
    os::FailWriteAt(0);
    a.Grid.AddRecordAt(kEditBlockFinish, 3, false, FileGrid::Rec("x2").get());
    EXPECT_EQ(a.FileTexts(), (Texts{"a1", "a2", "x1", "x2"}));
    EXPECT_EQ(a.LineTexts(), (Texts{"a1", "a2", "x1", "x2"}));
    EXPECT_EQ(a.Mismatch(), "");
    EXPECT_EQ(LogFile(*a.File, 2), Texts{"b1"});
    EXPECT_EQ(b.Grid.LineCount(), 1);
    // Once the block is finished the second grid appends again.
    b.Grid.InsertRecord(FileGrid::Rec("b2").get(), nullptr, &line, false);
    EXPECT_EQ(LogFile(*a.File, 2), (Texts{"b1", "b2"}));
    EXPECT_EQ(a.File->CheckIntegrity(), Texts{});
}

} // namespace
