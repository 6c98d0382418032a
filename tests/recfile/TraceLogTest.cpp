/*
 * Exercises the trace log against a clock moved by hand, so that elapsed times come out as exact
 * text. The trace is global state shared by the tests, hence the fixture closes it and swaps the
 * time source around each of them. Output goes to temporary folders, except for the empty folder
 * name, which writes beside the program.
 */
#include <gtest/gtest.h>

#include "Raised.h"
#include "os/FileSystem.h"
#include "recfile/TraceLog.h"
#include "rtl/Exception.h"
#include "support/TempDir.h"

namespace {

TDateTime Clock = 0;
TDateTime TestNow() {
    return Clock;
}

// Every trace test starts closed, on the test's clock, and ends closed.
struct TraceFixture : ::testing::Test {
    TraceFixture() {
        TraceClose();
        TraceNow = TestNow;
        Clock = 45000.25;
    }
    ~TraceFixture() override {
        TraceClose();
        TraceNow = Now;
    }
    // TDateTime counts days, so one millisecond is 1/86400000 of a unit.
    static void Advance(int ms) { Clock += ms / 86400000.0; }
    TempDir dir;
};

} // namespace

TEST_F(TraceFixture, NothingIsWrittenBeforeOpenButTheStampMoves) {
    TraceWriteLine("lost");
    Advance(500);
    TraceStamp("lost too");
    EXPECT_DOUBLE_EQ(TraceStart, Clock);
}

TEST_F(TraceFixture, StampsCarryTheTimeSinceThePreviousOne) {
    TraceOpen(dir.Path());
    Advance(1500);
    TraceStamp("first");
    Advance(250);
    TraceStamp("");
    // The empty stamp after 250 ms wrote no line but restarted the count, so these 3723004 ms read
    // as 1 h 2 min 3 s 4 ms, without the 250.
    Advance(3723004);
    TraceStamp("second");
    TraceWriteLine("plain");
    EXPECT_EQ(ReadBytes(dir / "trassa.txt"), "00:00:01.500 first\r\n01:02:03.004 second\r\nplain\r\n");
}

TEST_F(TraceFixture, OpeningEmptiesTheFileAndASecondOpenClosesTheFirst) {
    TempDir other;
    WriteBytes(dir / "trassa.txt", "old contents");
    TraceOpen(dir.Path() + "\\");
    TraceWriteLine("one");
    TraceOpen(other.Path());
    TraceWriteLine("two");
    EXPECT_EQ(ReadBytes(dir / "trassa.txt"), "one\r\n");
    EXPECT_EQ(ReadBytes(other / "trassa.txt"), "two\r\n");
    TraceOpen(other.Path());
    EXPECT_EQ(ReadBytes(other / "trassa.txt"), "");
}

TEST_F(TraceFixture, AnEmptyFolderIsTheProgramsFolder) {
    TraceOpen("");
    TraceWriteLine("here");
    const std::string program = os::ProgramFileName();
    const std::string name = program.substr(0, program.rfind('\\') + 1) + "trassa.txt";
    EXPECT_TRUE(os::FileExists(name));
    // Closed before the deletion; no TempDir covers this file, so the test removes it itself.
    TraceClose();
    os::DiscardFile(name);
}

TEST_F(TraceFixture, AMissingFolderRaisesNamingTheFile) {
    const Exception e = Raised([&] { TraceOpen(dir / "missing"); });
    EXPECT_NE(e.Message.find("trassa.txt"), std::string::npos) << e.Message;
    TraceWriteLine("nothing open");
}
