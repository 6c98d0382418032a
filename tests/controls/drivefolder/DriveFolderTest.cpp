/*
 * Checks the text side of a drive and folder list: cutting a path into a chain of entries with
 * their indents, finding its drive, and building the labels, sizes and names shown for drives.
 * These are functions of their arguments and need no real drive. Reading sub-folders is the
 * exception, and the last test gives it a temporary folder.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/drivefolder/DriveTexts.h"
#include "controls/drivefolder/FolderChain.h"
#include "os/FileSystem.h"
#include "support/TempDir.h"

namespace {

using K = EFolderEntry;

// Reduces a chain entry to the two fields under test, with an equality that lets whole chains be
// compared.
struct Entry {
    std::string text;
    K kind;
    bool operator==(const Entry&) const = default;
};

std::vector<Entry> Chain(const std::string& dir) {
    std::vector<Entry> all;
    for (const TFolderEntry& e : FolderChain(dir)) all.push_back({e.Text, e.Kind});
    return all;
}

} // namespace

TEST(FolderChain, TheRootEachAncestorAndTheFolder) {
    EXPECT_EQ((std::vector<Entry>{{"C:\\", K::Open}, {"A", K::Open}, {"B", K::Current}}), Chain("C:\\A\\B"));
    // A root alone stays Open: Current goes to the folder below it that ends the path.
    EXPECT_EQ((std::vector<Entry>{{"C:\\", K::Open}}), Chain("C:\\"));
    EXPECT_EQ((std::vector<Entry>{{"D:\\", K::Open}, {"Program Files", K::Current}}),
              Chain("D:\\Program Files"));
    // A folder given with a trailing separator is one entry as it stands.
    EXPECT_EQ((std::vector<Entry>{{"C:\\", K::Open}, {"A\\B\\", K::Current}}), Chain("C:\\A\\B\\"));
    // A network path has no drive root: its first part keeps the separator.
    EXPECT_EQ((std::vector<Entry>{{"\\", K::Open}, {"", K::Open}, {"srv", K::Open}, {"data", K::Current}}),
              Chain("\\\\srv\\data"));
}

TEST(FolderChain, AncestorPathsAndIndents) {
    const std::string dir = "C:\\A\\B\\C";
    EXPECT_EQ("C:\\", AncestorPath(dir, 0));
    EXPECT_EQ("C:\\A", AncestorPath(dir, 1));
    EXPECT_EQ("C:\\A\\B", AncestorPath(dir, 2));
    // An index past the end of the chain gives the whole folder.
    EXPECT_EQ("C:\\A\\B\\C", AncestorPath(dir, 5));
    // C:\A\B: C:\ at 2, A at 6, B at 10, the sub-folders at 14; under C:\ the sub-folders sit at 10.
    EXPECT_EQ(2, FolderEntryIndent("C:\\A\\B", 0, K::Open));
    // One level is 4 pixels: 2 + 4 * 1 = 6.
    EXPECT_EQ(6, FolderEntryIndent("C:\\A\\B", 1, K::Open));
    EXPECT_EQ(10, FolderEntryIndent("C:\\A\\B", 2, K::Current));
    EXPECT_EQ(14, FolderEntryIndent("C:\\A\\B", 3, K::Closed));
    // Any index past the chain counts as the first one after it, so 9 is treated as 3: 2 + 4 * 3 =
    // 14.
    EXPECT_EQ(14, FolderEntryIndent("C:\\A\\B", 9, K::Closed));
    EXPECT_EQ(10, FolderEntryIndent("C:\\", 1, K::Closed));
    EXPECT_EQ(6, FolderEntryIndent("Folder", 1, K::Closed));
}

TEST(FolderChain, TheDriveAPathLiesOn) {
    struct Case {
        std::string path;
        char drive;
    };
    const Case cases[] = {
        {"D:\\Data", 'D'}, {"e:", 'e'}, {"Data\\Sub", 'C'}, {"[Drive]", 'X'}, {"\\\\srv\\data\\A", '\0'},
    };
    // The 'X' comes back for the bracketed text and the 'C' for a path that names no drive. A
    // network path gives the zero character, and a letter found in the path keeps its case.
    for (const Case& c : cases) EXPECT_EQ(c.drive, PathDriveLetter(c.path, 'X', 'C')) << c.path;
}

TEST(DriveTexts, ShortAndLongTextsOfEachKindInBothLanguages) {
    struct Case {
        char letter;
        EDriveWord kind;
        // Passed in with its quotes; when it is empty, no blank is left at the end of either text.
        std::string label;
        // 0 is Ukrainian and 1 Russian; the short text is the same in both.
        int lang;
        std::string shortText, longText;
    };
    const Case cases[] = {
        {'C', edw_Local, "\"SYSTEM\"", 0, "C: \"SYSTEM\"", "Локальний диск (C:) \"SYSTEM\""},
        {'C', edw_Local, "\"SYSTEM\"", 1, "C: \"SYSTEM\"", "Локальный диск (C:) \"SYSTEM\""},
        {'D', edw_Local, "", 0, "D:", "Локальний диск (D:)"},
        {'A', edw_Removable, "", 0, "A:", "З'ємний диск (A:)"},
        {'A', edw_Removable, "", 1, "A:", "Съемный диск (A:)"},
        {'Z', edw_Network, "\"\\\\SRV\\DATA\"", 0, "Z: \"\\\\SRV\\DATA\"",
         "Мережевий диск (Z:) \"\\\\SRV\\DATA\""},
        {'Z', edw_Network, "", 1, "Z:", "Сетевой диск (Z:)"},
    };
    for (const Case& c : cases) {
        const TDriveTexts t = DriveEntryTexts(c.letter, c.kind, c.label, c.lang);
        EXPECT_EQ(c.shortText, t.ShortText);
        EXPECT_EQ(c.longText, t.LongText);
    }
    // The "c" of the Russian free-space words is the Latin letter.
    EXPECT_EQ(std::string(", c\xE2"), std::string(FreeSpaceLeadIns[1]).substr(0, 4));
    EXPECT_EQ(", вільно ", std::string(FreeSpaceLeadIns[0]));
}

// A volume label takes the case of the drive letter, 'C' or 'c', for Cyrillic as for Latin text. A
// network name has no letter to follow and is put in capitals. Empty names get no quotes.
TEST(DriveTexts, LabelsAndNetworkNamesAreQuotedInTheirCase) {
    EXPECT_EQ("\"SYSTEM DISK\"", QuotedVolumeLabel("System Disk", 'C'));
    EXPECT_EQ("\"system disk\"", QuotedVolumeLabel("System Disk", 'c'));
    EXPECT_EQ("\"ДАНІ\"", QuotedVolumeLabel("Дані", 'D'));
    EXPECT_EQ("", QuotedVolumeLabel("", 'C'));
    EXPECT_EQ("\"\\\\SRV\\DATA\"", QuotedNetworkName("\\\\srv\\data"));
    EXPECT_EQ("", QuotedNetworkName(""));
}

TEST(DriveTexts, ASubstitutedDriveIsKnownByItsTarget) {
    EXPECT_TRUE(IsSubstitutedTarget("\\??\\C:\\windows"));
    EXPECT_FALSE(IsSubstitutedTarget("\\Device\\HarddiskVolume1"));
    EXPECT_FALSE(IsSubstitutedTarget("\\Device\\CdRom0"));
    EXPECT_FALSE(IsSubstitutedTarget(""));
}

TEST(DriveTexts, AVolumeMaskNamesItsLowestDrive) {
    EXPECT_EQ('A', DriveFromUnitMask(1));
    // Bit 0 is A, so 0x20, bit 5, is F; the G of 0x40 is passed over.
    EXPECT_EQ('F', DriveFromUnitMask(0x20 | 0x40));
    EXPECT_EQ('Z', DriveFromUnitMask(1u << 25));
    // No drive bit: a letter that matches no drive.
    EXPECT_EQ('[', DriveFromUnitMask(0));
    // Bit 26 lies past Z and counts as no drive; '[' is the character that follows 'Z' in ASCII.
    EXPECT_EQ('[', DriveFromUnitMask(1u << 26));
}

TEST(SizeText, UnitsRoundUp) {
    const std::pair<uint64_t, const char*> cases[] = {
        {0, "0 б"},
        {1024, "1024 б"},
        {1025, "2 Кб"},
        {1048576, "1024 Кб"},
        {1048577, "2 Мб"},
        {1073741824, "1024 Мб"},
        {1073741825, "2 Гб"},
        {1099511627776ull, "1024 Гб"},
        {1099511627777ull, "2 Тб"},
        {5 * 1099511627776ull, "5 Тб"},
    };
    // A unit is kept up to and including 1024 of it. One byte more moves to the next unit and
    // rounds up, so 1025 bytes read as 2 and not 1. Nothing follows the last unit, so larger sizes
    // stay in it.
    for (const auto& [bytes, text] : cases) EXPECT_EQ(text, SizeText(bytes)) << bytes;
}

TEST(FolderChain, SubfoldersAreSortedWithoutRegardToCaseAndFilesLeftOut) {
    TempDir dir;
    for (const char* name : {"beta", "Alpha", "gamma", "Дані"}) ASSERT_TRUE(os::ForceDirectories(dir / name));
    WriteBytes(dir / "file.txt", "x");
    EXPECT_EQ((std::vector<std::string>{"Alpha", "beta", "gamma", "Дані"}), ReadSubfolders(dir.Path()));
    // A folder that does not exist gives an empty list, the same as one without sub-folders.
    EXPECT_TRUE(ReadSubfolders(dir / "missing").empty());
}
