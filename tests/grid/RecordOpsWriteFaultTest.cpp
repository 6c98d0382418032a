// The grid's record operations stopped at each write of the record file in turn by an I/O error:
// an operation on one line that raises leaves the file and the lines as they were, one on several
// lines leaves the lines it did and no record lost or doubled, one that returns leaves them as it
// makes them, and the file opened again says the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "RecordOpsFixture.h"
#include "os/WriteFaults.h"
#include "rtl/Exception.h"

namespace {

using Texts = std::vector<std::string>;

struct GridOp {
    const char* Name;
    Texts Before;
    bool Keyed;
    std::function<void(FileGrid&)> Run;
    Texts After; // the lines in the active order, which is the file's for a grid without keys
    // An operation on several lines goes line by line: stopped part way, it leaves the lines it did.
    bool Whole = true;
};

std::vector<GridOp> Ops() {
    const Texts four = {"aa", "bb", "cc", "dd"};
    auto rec = [](const char* text) { return FileGrid::Rec(text); };
    return {
        {"WriteRecord(1)",
         four,
         false,
         [](FileGrid& g) {
             int line = 1;
             g.Grid.WriteRecord(1, &line, nullptr, false, false);
         },
         {"aa", "cc", "dd"}},
        {"DeleteLines",
         four,
         false,
         [](FileGrid& g) {
             g.SetCurrent(1);
             g.Grid.DeleteLines("", -1);
         },
         {"aa", "cc", "dd"}},
        {"InsertRecord",
         four,
         false,
         [](FileGrid& g) { Insert(g, "nn", 1); },
         {"aa", "nn", "bb", "cc", "dd"}},
        {"InsertRecord at the start",
         four,
         false,
         [](FileGrid& g) { Insert(g, "nn", 0); },
         {"nn", "aa", "bb", "cc", "dd"}},
        {"WriteRecord(4)",
         four,
         false,
         [rec](FileGrid& g) {
             int line = 1;
             g.Grid.WriteRecord(4, &line, rec("BB").get(), false, false);
         },
         {"aa", "BB", "cc", "dd"}},
        {"WriteRecord(5) at the end",
         four,
         false,
         [rec](FileGrid& g) {
             int line = 1;
             g.Grid.WriteRecord(5, &line, rec("bbbb").get(), false, false);
         },
         {"aa", "bbbb", "cc", "dd"}},
        {"PostRecord",
         four,
         false,
         [rec](FileGrid& g) {
             int line = 1;
             g.Grid.PostRecord(false, false, nullptr, nullptr, false, rec("b2").get(), &line);
         },
         {"aa", "b2", "cc", "dd"}},
        {"PostRecord re-sorted",
         {"a1", "c2", "e3"},
         true,
         [rec](FileGrid& g) {
             int line = 0;
             g.Grid.PostRecord(false, true, nullptr, nullptr, false, rec("z1").get(), &line);
         },
         {"c2", "e3", "z1"}},
        {"AddRecordAt(3)",
         four,
         false,
         [rec](FileGrid& g) { g.Grid.AddRecordAt(kEditInsertAfter, 1, false, rec("nn").get()); },
         {"aa", "nn", "bb", "cc", "dd"}},
        {"AddRecordAt(6, 7, 8)",
         four,
         false,
         [rec](FileGrid& g) {
             g.Grid.AddRecordAt(kEditBlockStart, 2, false, rec("x1").get());
             g.Grid.AddRecordAt(kEditBlockNext, 3, false, rec("x2").get());
             g.Grid.AddRecordAt(kEditBlockFinish, 4, false, rec("x3").get());
         },
         {"aa", "bb", "x1", "x2", "x3", "cc", "dd"}},
        {"MoveMarked",
         four,
         false,
         [](FileGrid& g) {
             g.SetCurrent(3);
             g.Mark({1});
             g.Grid.MoveMarked();
         },
         {"aa", "cc", "bb", "dd"}},
        {"DeleteLines of two marked lines",
         four,
         false,
         [](FileGrid& g) {
             g.SetCurrent(3);
             g.Mark({0, 2});
             g.Grid.DeleteLines("", -1);
         },
         {"bb", "dd"},
         false},
        {"MoveMarked of two lines",
         four,
         false,
         [](FileGrid& g) {
             g.SetCurrent(3);
             g.Mark({0, 1});
             g.Grid.MoveMarked();
         },
         {"cc", "aa", "bb", "dd"},
         false},
        {"CopyMarked",
         four,
         false,
         [](FileGrid& g) {
             g.SetCurrent(3);
             g.Mark({0, 1});
             g.Grid.CopyMarked();
         },
         {"aa", "bb", "cc", "aa", "bb", "dd"},
         false},
    };
}

std::string Wrong(FileGrid& g, const Texts& lines) {
    std::string out = g.Mismatch(!g.Keyed());
    if (g.LineTexts() != lines) out += "lines " + ::testing::PrintToString(g.LineTexts()) + "; ";
    Texts records = g.FileTexts();
    Texts sortedLines = lines;
    if (g.Keyed()) {
        std::sort(records.begin(), records.end());
        std::sort(sortedLines.begin(), sortedLines.end());
    }
    if (records != sortedLines) out += "records " + ::testing::PrintToString(g.FileTexts()) + "; ";
    return out;
}

// Where an operation on several lines stopped part way: the lines and the file agree, and each record
// is one the lines held before or one the operation makes, as many times as before or after or in
// between.
std::string WrongPartway(FileGrid& g, const Texts& before, const Texts& after) {
    std::string out = g.Mismatch(!g.Keyed());
    if (g.LineTexts() != g.FileTexts()) out += "lines " + ::testing::PrintToString(g.LineTexts()) + "; ";
    // Each text's count before, after and in the file.
    std::map<std::string, std::array<int, 3>> counts;
    for (const std::string& t : before) ++counts[t][0];
    for (const std::string& t : after) ++counts[t][1];
    for (const std::string& t : g.FileTexts()) ++counts[t][2];
    for (const auto& [text, n] : counts)
        if (n[2] < std::min(n[0], n[1]) || n[2] > std::max(n[0], n[1]))
            out += text + " " + std::to_string(n[2]) + " times; ";
    return out;
}

TEST(GridRecordOpsWriteFault, EachFailingWriteLeavesTheLinesBeforeOrAfterAsReported) {
    int cases = 0;
    for (const GridOp& op : Ops()) {
        uint64_t writes = 0;
        {
            FileGrid g(op.Before, op.Keyed);
            const uint64_t from = os::WritesCounted();
            op.Run(g);
            writes = os::WritesCounted() - from;
            ASSERT_EQ(Wrong(g, op.After), "") << op.Name;
        }
        for (uint64_t k = 1; k <= writes; ++k) {
            SCOPED_TRACE(std::string(op.Name) + ", write " + std::to_string(k) + " of " +
                         std::to_string(writes) + " failing");
            FileGrid g(op.Before, op.Keyed);
            os::FailWriteAt(k);
            bool done = true;
            try {
                op.Run(g);
            } catch (const Exception&) {
                done = false;
            }
            EXPECT_FALSE(os::WriteFailurePending());
            os::FailWriteAt(0);
            const Texts& expected = done ? op.After : op.Before;
            auto wrong = [&] {
                return done || op.Whole ? Wrong(g, expected) : WrongPartway(g, op.Before, op.After);
            };
            EXPECT_EQ(wrong(), "") << (done ? "reported done" : "reported not done");
            g.Reopen();
            EXPECT_EQ(wrong(), "") << "opened again";
            ++cases;
        }
    }
    EXPECT_GT(cases, 40);
}

} // namespace
