// A write that fails in the middle of an operation: a file-size limit stands in for a full disk, so
// that appending a record fails while writes within the used data still succeed.
#ifndef _WIN32
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <sys/resource.h>

#include "RecordOpsFixture.h"
#include "grid/GridGlobals.h"
#include "rtl/Exception.h"

namespace {

using Texts = std::vector<std::string>;

// Runs op in the child of a death test with room for Room more bytes behind the used data. Exits
// with 0 when op raised and the file and indexes still agree, with the lines the expected ones; else
// says what went wrong.
[[noreturn]] void FailingWrite(FileGrid& g, int room, const std::function<void()>& op, const Texts& lines) {
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = static_cast<rlim_t>(g.File->EndOffset() + room);
    setrlimit(RLIMIT_FSIZE, &limit);
    bool raised = false;
    try {
        op();
    } catch (const Exception&) {
        raised = true;
    }
    limit.rlim_cur = RLIM_INFINITY;
    setrlimit(RLIMIT_FSIZE, &limit);
    std::string wrong = raised ? "" : "no error; ";
    wrong += g.Mismatch();
    auto joined = [](const Texts& t) {
        std::string s;
        for (const std::string& x : t) s += x + " ";
        return s;
    };
    if (g.LineTexts() != lines) wrong += "lines " + joined(g.LineTexts()) + "; ";
    if (g.FileTexts() != lines) wrong += "records " + joined(g.FileTexts()) + "; ";
    std::fputs(wrong.c_str(), stderr);
    std::_Exit(wrong.empty() ? 0 : 1);
}

TEST(GridRecordOpsFullDisk, AFailedWriteLeavesNoLineWithoutItsRecord) {
    // One record of one data byte takes 8 bytes.
    EXPECT_EXIT(
        {
            FileGrid g({"a", "b"});
            int line = 1;
            FailingWrite(g, 4,
                         [&] {
                             g.Grid.PostRecord(true, false, nullptr, g.Grid.NewItem(), false,
                                               FileGrid::Rec("n").get(), &line);
                         },
                         {"a", "b"});
        },
        ::testing::ExitedWithCode(0), "")
        << "a new line";
    EXPECT_EXIT(
        {
            FileGrid g({"a", "b"});
            int line = 0;
            FailingWrite(g, 4,
                         [&] {
                             g.Grid.PostRecord(false, false, nullptr, nullptr, false,
                                               FileGrid::Rec("A").get(), &line);
                         },
                         {"a", "b"});
        },
        ::testing::ExitedWithCode(0), "")
        << "a changed line";
    EXPECT_EXIT(
        {
            FileGrid g({"a1", "c2", "e3"}, true);
            g.Grid.CreateDIndex();
            int line = 0;
            FailingWrite(g, 4,
                         [&] {
                             g.Grid.PostRecord(false, true, nullptr, nullptr, false,
                                               FileGrid::Rec("z1").get(), &line);
                         },
                         {"a1", "c2", "e3"});
        },
        ::testing::ExitedWithCode(0), "")
        << "a line re-sorted in both indexes";
    EXPECT_EXIT(
        {
            FileGrid g({"a", "b"});
            int line = 1;
            FailingWrite(g, 4, [&] { g.Grid.InsertRecord(FileGrid::Rec("n").get(), nullptr, &line, false); },
                         {"a", "b"});
        },
        ::testing::ExitedWithCode(0), "")
        << "an inserted line";
}

TEST(GridRecordOpsFullDisk, ABlockThatCannotBeFinishedLeavesNoLines) {
    // The block's first records lie behind the used data already: finishing it finds no room.
    EXPECT_EXIT(
        {
            FileGrid g({"a", "b"});
            g.Grid.AddRecordAt(kEditBlockStart, 1, false, FileGrid::Rec("x").get());
            g.Grid.AddRecordAt(kEditBlockNext, 2, false, FileGrid::Rec("y").get());
            FailingWrite(g, 4,
                         [&] { g.Grid.AddRecordAt(kEditBlockFinish, 3, false, FileGrid::Rec("z").get()); },
                         {"a", "b"});
        },
        ::testing::ExitedWithCode(0), "");
}

// The shared work file of an owner's grid: an append that failed part-way is taken back, and the
// next post's position is where its record lies.
TEST(GridRecordOpsFullDisk, APostAfterAFailedOneToTheWorkFileIsFound) {
    EXPECT_EXIT(
        {
            TempDir dir;
            WriteBytes(dir / "work.tmp", "");
            std::unique_ptr<WFile> work = WFile::CreateMode(dir / "work.tmp", 3);
            SharedWorkFile = work.get();
            TestGrid g;
            int lines = 2;
            g.Grid.TabRead = [&](TObject*, TypeRead type, TZTabIndex*, WRec* rec) {
                if (type == rCreateIndex && lines-- == 0) return false;
                rec->len = 1;
                rec->data[0] = 'a';
                return true;
            };
            g.Grid.TabOpen(nullptr, 0, true);
            int line = 0;
            g.Grid.PostRecord(false, false, nullptr, nullptr, false, FileGrid::Rec("first").get(), &line);
            std::signal(SIGXFSZ, SIG_IGN);
            rlimit limit{};
            getrlimit(RLIMIT_FSIZE, &limit);
            limit.rlim_cur = static_cast<rlim_t>(work->FileSize() + 4);
            setrlimit(RLIMIT_FSIZE, &limit);
            line = 1;
            std::string wrong;
            try {
                g.Grid.PostRecord(false, false, nullptr, nullptr, false, FileGrid::Rec("lost").get(), &line);
                wrong += "no error; ";
            } catch (const Exception&) {
            }
            limit.rlim_cur = RLIM_INFINITY;
            setrlimit(RLIMIT_FSIZE, &limit);
            const int pos = g.Grid.PostRecord(false, false, nullptr, nullptr, false,
                                              FileGrid::Rec("second").get(), &line);
            WRec rec;
            work->ReadRecAt(pos, rec);
            if (std::string(rec.data.data(), rec.len) != "second") wrong += "not at its position; ";
            for (int i = 0; i < 2; ++i) {
                g.Grid.ReadLineRec(i, &rec, rUser);
                const std::string text(rec.data.data(), rec.len);
                if (text != (i == 0 ? "first" : "second")) wrong += "line " + text + "; ";
            }
            // The work file holds the two records and nothing of the failed one.
            if (work->FileSize() != 7 + 5 + 7 + 6) wrong += "size " + std::to_string(work->FileSize()) + "; ";
            SharedWorkFile = nullptr;
            std::fputs(wrong.c_str(), stderr);
            std::_Exit(wrong.empty() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(GridRecordOpsFullDisk, AnOperationStoppedHalfWayKeepsWhatItDid) {
    // Room for one copy of three.
    EXPECT_EXIT(
        {
            FileGrid g({"a", "b", "c", "d"});
            g.SetCurrent(3);
            g.Mark({0, 1, 2});
            FailingWrite(g, 12, [&] { g.Grid.CopyMarked(); }, {"a", "b", "c", "a", "d"});
        },
        ::testing::ExitedWithCode(0), "");
    // Room for one move of two: the second line stays where it was, its record live.
    EXPECT_EXIT(
        {
            FileGrid g({"a", "b", "c", "d"});
            g.SetCurrent(3);
            g.Mark({0, 1});
            FailingWrite(g, 12, [&] { g.Grid.MoveMarked(); }, {"b", "c", "a", "d"});
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
#endif
