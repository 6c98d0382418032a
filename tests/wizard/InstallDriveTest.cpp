/*
 * Tests the free-space check and the choice of an install drive. The choice runs on a probe filled
 * from a map of made-up drives, so its order of preference does not depend on the machine: another
 * fixed drive with room, then the system drive, then nothing. Two further checks use the real disk
 * and allow for whatever it holds.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <map>

#include "controls/drivefolder/DriveTexts.h"
#include "os/FileSystem.h"
#include "support/TempDir.h"
#include "wizard/destination/InstallDrive.h"

TEST(FreeSpace, ThresholdAndMissingFolders) {
    // The limit is 2^30 bytes and is itself enough; one byte less is not.
    EXPECT_EQ(1073741824u, MinInstallSpace);
    EXPECT_FALSE(IsEnoughSpace(1073741823));
    EXPECT_TRUE(IsEnoughSpace(1073741824));

    TempDir dir;
    uint64_t free = 0;
    ASSERT_TRUE(os::FreeBytesAvailable(dir.Path(), free));
    EXPECT_EQ(free >= MinInstallSpace, HasEnoughSpace(dir.Path()));
    EXPECT_FALSE(HasEnoughSpace(dir / "missing"));
    WriteBytes(dir / "file", "x");
    // The path exists but is a file, which counts as having no space.
    EXPECT_FALSE(HasEnoughSpace(dir / "file"));
    EXPECT_EQ("0 б", FreeSpaceText(dir / "missing\\deeper"));
    // Free space can change between two queries, so only the unit after the number is compared.
    EXPECT_EQ(SizeText(free).substr(SizeText(free).find(' ')),
              FreeSpaceText(dir.Path()).substr(FreeSpaceText(dir.Path()).find(' ')));
}

namespace {

// A machine of drives by letter: kind and whether it has room.
struct FakeDrive {
    os::DriveKind kind;
    bool room;
};

std::string Choose(const std::map<char, FakeDrive>& drives,
                   const std::string& system = "C:\\WINDOWS\\system32") {
    TDriveProbe probe;
    // Bit 0 stands for A: drives C and E give 4 + 16 = 20.
    for (const auto& [letter, d] : drives) probe.Drives |= 1u << (letter - 'A');
    probe.SystemFolder = system;
    // at() throws for a letter that is not in the map, so asking for the kind of an absent or
    // lower-case drive fails the test.
    probe.Kind = [&](const std::string& root) { return drives.at(root[0]).kind; };
    probe.HasEnoughSpace = [&](const std::string& root) {
        EXPECT_EQ(3u, root.size());
        EXPECT_EQ(":\\", root.substr(1));
        // The system drive's root keeps the case of the system folder, so "c:\" has to find the
        // entry for C.
        auto it = drives.find(static_cast<char>(std::toupper(static_cast<unsigned char>(root[0]))));
        return it != drives.end() && it->second.room;
    };
    return ChooseInstallDrive(probe);
}

} // namespace

TEST(InstallDrive, PrefersAnotherFixedDriveWithRoomThenTheSystemDrive) {
    using K = os::DriveKind;
    const FakeDrive sysRoom{K::Fixed, true}, sysFull{K::Fixed, false};
    // A and D have room but are not fixed, C is the system drive, and E comes before F.
    EXPECT_EQ("E:\\", Choose({{'A', {K::Removable, true}},
                              {'C', sysRoom},
                              {'D', {K::CdRom, true}},
                              {'E', {K::Fixed, true}},
                              {'F', {K::Fixed, true}}}));
    // E is full, and remote and RAM drives do not count, so the choice falls back to C.
    EXPECT_EQ("C:\\", Choose({{'A', {K::Removable, true}},
                              {'C', sysRoom},
                              {'D', {K::Remote, true}},
                              {'E', {K::Fixed, false}},
                              {'G', {K::RamDisk, true}}}));
    EXPECT_EQ("", Choose({{'C', sysFull}, {'D', {K::Fixed, false}}, {'N', {K::Remote, true}}}));
    // The system drive is recognised in either case.
    EXPECT_EQ("D:\\", Choose({{'C', sysRoom}, {'D', {K::Fixed, true}}}, "c:\\windows\\system32"));
    EXPECT_EQ("c:\\", Choose({{'C', sysRoom}}, "c:\\windows\\system32"));
    // Without a known system folder every fixed drive counts, and there is no fallback.
    EXPECT_EQ("C:\\", Choose({{'C', sysRoom}, {'D', {K::Fixed, true}}}, ""));
    EXPECT_EQ("", Choose({{'C', sysFull}}, ""));
}

TEST(InstallDrive, OnThisMachineARootOrNothing) {
    const std::string drive = ChooseInstallDrive();
    // An empty result is a valid answer on a machine without a suitable drive.
    if (!drive.empty()) {
        ASSERT_EQ(3u, drive.size());
        EXPECT_EQ(":\\", drive.substr(1));
        EXPECT_TRUE(HasEnoughSpace(drive));
    }
}
