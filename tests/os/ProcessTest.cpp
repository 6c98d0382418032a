/*
 * Covers the current folder and the starting of programs. The current folder belongs to the whole
 * process, so the test that changes it has to put the old one back.
 */
#include <gtest/gtest.h>

#include "os/Error.h"
#include "os/FileSystem.h"
#include "os/Process.h"
#include "support/TempDir.h"

using namespace os;

namespace {

// The host's own separators come back on POSIX.
std::string Slashed(std::string path) {
    for (char& c : path)
        if (c == '/') c = '\\';
    return path;
}

} // namespace

TEST(Process, TheCurrentFolderFollowsTheSetterAndStaysOnAFailure) {
    TempDir dir;
    const std::string before = CurrentFolder();
    const std::string folder = dir / "Папка установки";
    ASSERT_TRUE(MakeFolder(folder));
    ASSERT_TRUE(SetCurrentFolder(folder));
    // Both sides are brought to backslashes, because the path may come back with the host's
    // separators.
    EXPECT_EQ(Slashed(folder), Slashed(CurrentFolder()));
    EXPECT_FALSE(SetCurrentFolder(dir / "немає"));
    EXPECT_TRUE(LastError() == kErrorFileNotFound || LastError() == kErrorPathNotFound) << LastError();
    EXPECT_EQ(Slashed(folder), Slashed(CurrentFolder()));
    // Leaves the temporary folder before dir goes out of scope, so later tests do not run inside a
    // removed folder.
    ASSERT_TRUE(SetCurrentFolder(before));
}

TEST(Process, AMissingProgramDoesNotStart) {
    TempDir dir;
    EXPECT_FALSE(StartProgram(dir / "zol.exe"));
    EXPECT_TRUE(LastError() == kErrorFileNotFound || LastError() == kErrorPathNotFound) << LastError();
}

#ifndef _WIN32
TEST(Process, AProgramStartsAndRunsOnAlone) {
    EXPECT_TRUE(StartProgram("/bin/true"));
}
#endif
