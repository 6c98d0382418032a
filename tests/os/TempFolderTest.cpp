#include <gtest/gtest.h>

#include <string>

#include "os/FileSystem.h"
#include "support/TempDir.h"

// Each call makes a folder of its own; a parent that cannot hold one fails at once.
TEST(NewTempFolder, MakesAFreshFolderOrFailsAtOnce) {
    TempDir dir;
    std::string first, second;
    ASSERT_TRUE(os::NewTempFolder(dir.Path() + "\\", "work_", first));
    ASSERT_TRUE(os::NewTempFolder(dir.Path() + "\\", "work_", second));
    EXPECT_NE(first, second);
    EXPECT_TRUE(os::DirectoryExists(first));
    EXPECT_TRUE(os::DirectoryExists(second));
    EXPECT_NE(first.find("work_"), std::string::npos) << first;
    std::string none;
    EXPECT_FALSE(os::NewTempFolder(dir / "removed\\", "work_", none));
    EXPECT_TRUE(none.empty());
}
