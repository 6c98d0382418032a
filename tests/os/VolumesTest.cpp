/*
 * Asks the system about drives, volumes and free space. Windows and other hosts get separate
 * tests: without drive letters the same questions must give empty or negative answers instead of
 * errors. Some Windows tests expect a machine with a fixed set of drives and no Q:.
 */
#include <gtest/gtest.h>

#include "os/Volumes.h"
#include "support/TempDir.h"

#ifdef _WIN32
#include <windows.h>
#endif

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
    // Clearing bit 0x20 turns a lower-case ASCII letter into upper case: 'c' 0x63 becomes 'C'
    // 0x43.
    const char letter = static_cast<char>(system[0] & ~0x20);
    // Bit 0 of the mask stands for A, so drive C is bit 2, the value 4.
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

#ifdef _WIN32
// Passes on a machine set up with these five drives, kinds and labels; drives without a label must
// give an empty text and still succeed.
TEST(Volumes, KindsAndLabelsOfTheRigsDrives) {
    struct Case {
        const char* root;
        os::DriveKind kind;
        const char* label;
    };
    const Case cases[] = {
        {"C:\\", os::DriveKind::Fixed, ""},        {"D:\\", os::DriveKind::Fixed, ""},
        {"E:\\", os::DriveKind::CdRom, "ZOL5 CD"}, {"F:\\", os::DriveKind::Removable, "Flash Key"},
        {"G:\\", os::DriveKind::Remote, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.kind, os::DriveKindOf(c.root)) << c.root;
        os::VolumeInfo info;
        ASSERT_TRUE(os::VolumeInformation(c.root, info)) << c.root;
        EXPECT_EQ(c.label, info.Label) << c.root;
        EXPECT_TRUE(os::FolderExistsNoPrompt(c.root)) << c.root;
    }
    os::VolumeInfo info;
    EXPECT_FALSE(os::VolumeInformation("Q:\\", info));
    EXPECT_FALSE(os::FolderExistsNoPrompt("Q:\\"));
}

TEST(Volumes, QueriesLeaveTheErrorModeAsTheyFoundIt) {
    // The error mode is shared by the whole process. A value is set here that the queries must
    // bring back, and the earlier one is kept to be restored at the end.
    const UINT before = SetErrorMode(SEM_NOGPFAULTERRORBOX);
    os::VolumeInfo info;
    uint64_t bytes = 0;
    // Asked of a drive that is not there for the error mode they leave, not for an answer.
    static_cast<void>(os::VolumeInformation("Q:\\", info));
    static_cast<void>(os::FreeBytesAvailable("Q:\\", bytes));
    os::FolderExistsNoPrompt("Q:\\");
    EXPECT_EQ(static_cast<UINT>(SEM_NOGPFAULTERRORBOX), GetErrorMode());
    SetErrorMode(before);
}

TEST(Volumes, DeviceTargetsTellASubstitutedDriveFromADevice) {
    EXPECT_EQ("\\Device\\", os::DosDeviceTarget("C:").substr(0, 8));
    // Maps S: to a folder, as a substituted drive. The target is read first and the mapping
    // removed before the check, so a failed check leaves no S: behind.
    ASSERT_TRUE(DefineDosDeviceW(0, L"S:", L"C:\\windows"));
    const std::string substituted = os::DosDeviceTarget("S:");
    DefineDosDeviceW(DDD_REMOVE_DEFINITION, L"S:", nullptr);
    EXPECT_EQ("\\??\\C:\\windows", substituted);
    EXPECT_EQ("", os::DosDeviceTarget("Q:"));
    std::string remote;
    // A local drive has no network connection, so the call reports false.
    EXPECT_FALSE(os::NetworkConnection("C:", remote));
}
#else
TEST(Volumes, AHostWithoutDriveLettersHasNoVolumesToAsk) {
    os::VolumeInfo info;
    EXPECT_FALSE(os::VolumeInformation("C:\\", info));
    EXPECT_EQ("", os::DosDeviceTarget("C:"));
    std::string remote;
    EXPECT_FALSE(os::NetworkConnection("Z:", remote));
}
#endif
