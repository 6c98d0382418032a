// A write that fails in the middle of an operation: a file-size limit stands in for a full disk, so
// that appending a record fails while writes within the used data still succeed.
#ifndef _WIN32
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include <sys/resource.h>

#include "RecordOpsFixture.h"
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
                             g.Grid.PostRecord(true, false, nullptr, g.Grid.Lines.NewItem(), false,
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
