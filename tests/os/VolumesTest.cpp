#include <gtest/gtest.h>

#include "os/Volumes.h"
#include "support/TempDir.h"

TEST(Volumes, FreeSpaceOfAnExistingFolderAndNoneOfAMissingOne) {
    TempDir dir;
    uint64_t bytes = 0;
    ASSERT_TRUE(os::FreeBytesAvailable(dir.Path(), bytes));
    EXPECT_GT(bytes, 0u);
    EXPECT_FALSE(os::FreeBytesAvailable(dir / "missing\\deeper", bytes));
}

#ifdef _WIN32
TEST(Volumes, TheSystemDriveIsAFixedDriveThatIsListed) {
    const std::string system = os::SystemFolder();
    ASSERT_GE(system.size(), 3u);
    EXPECT_EQ(':', system[1]);
    EXPECT_EQ(system.substr(0, 2), os::WindowsFolder().substr(0, 2));
    const char letter = static_cast<char>(system[0] & ~0x20);
    EXPECT_TRUE(os::LogicalDrives() & (1u << (letter - 'A')));
    EXPECT_EQ(os::DriveKind::Fixed, os::DriveKindOf(std::string(1, letter) + ":\\"));
    EXPECT_EQ(os::DriveKind::NoRootDir, os::DriveKindOf("Q:\\"));
}
#else
TEST(Volumes, AHostWithoutDriveLettersListsNone) {
    EXPECT_EQ(0u, os::LogicalDrives());
    EXPECT_EQ(os::DriveKind::NoRootDir, os::DriveKindOf("C:\\"));
    EXPECT_EQ("", os::SystemFolder());
}
#endif
