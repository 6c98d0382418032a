/*
 * Tests the steps from a typed name to an install path. Names are cleaned by separate rules for
 * folders and links, then numbered until a free one is found, either through a callback or on
 * disk. The folder is joined to its parent, and the finished text is checked for characters that
 * the record files cannot hold. An empty result means that no usable name was left, and the link
 * functions then fall back instead.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#ifdef _WIN32
#include <windows.h>
#endif

#include "os/Cp1251.h"
#include "os/FileSystem.h"
#include "support/TempDir.h"
#include "wizard/destination/DestinationNames.h"

TEST(DestinationNames, TrimmingTakesBlanksAndControlCharacters) {
    EXPECT_EQ("ZOL 5", TrimBlanks(" \t\r\nZOL 5\x01 "));
    EXPECT_EQ("", TrimBlanks(" \x1f "));
    EXPECT_EQ("\xA0x", TrimBlanks("\xA0x")); // a cp1251 no-break space is no blank here
}

TEST(DestinationNames, FolderNamesKeepLettersDigitsAndUnderscore) {
    // Blanks go even from the middle, as do punctuation and signs such as № and «. A name made
    // only of such characters ends up empty.
    const std::pair<const char*, const char*> cases[] = {
        {"My Prog-1", "MyProg1"},
        {"  ZOL5_3110  ", "ZOL5_3110"},
        {"Кошторис ЇЄІҐ їєіґ ЁёЎў", "КошторисЇЄІҐїєіґЁёЎў"},
        {"a.b,c;d#e$f%g№h«i»", "abcdefghi"},
        {"D:\\Prog\\x", "DProgx"},
        {"?*<>|\"", ""},
        {"", ""},
    };
    for (const auto& [name, clean] : cases) EXPECT_EQ(clean, CleanFolderName(name)) << name;
}

TEST(DestinationNames, LinkNamesLoseWhatAFileNameCannotHold) {
    // Unlike folder names, link names keep inner blanks, hyphens and brackets. Control characters
    // such as the tab are removed, and blanks are trimmed at both ends.
    const std::pair<const char*, const char*> cases[] = {
        {"ZOL:5?", "ZOL5"},
        {" Кошторис \"нова\" <3.11> ", "Кошторис нова 3.11"},
        {"a*b/c\\d|e", "abcde"},
        {"tab\there", "tabhere"},
        {"My Prog-1 (2)", "My Prog-1 (2)"},
        {"  ", ""},
        {":?", ""},
    };
    for (const auto& [text, clean] : cases) EXPECT_EQ(clean, CleanLinkName(text)) << text;
}

TEST(DestinationNames, NumberedNamesFollowATakenOne) {
    std::set<std::string> taken;
    // Captures the set by reference, so the later assignments to it change the answers.
    auto isTaken = [&](const std::string& n) { return taken.count(n) > 0; };
    EXPECT_EQ("ZOL5_3110", FirstFreeName("ZOL5_3110", isTaken));
    taken = {"ZOL5_3110"};
    EXPECT_EQ("ZOL5_3110_1", FirstFreeName("ZOL5_3110", isTaken));
    // The lowest gap wins: _3 is free although _4 is taken.
    taken = {"ZOL5_3110", "ZOL5_3110_1", "ZOL5_3110_2", "ZOL5_3110_4"};
    EXPECT_EQ("ZOL5_3110_3", FirstFreeName("ZOL5_3110", isTaken));

    int asked = 0;
    auto allTaken = [&](const std::string&) { return ++asked, true; };
    EXPECT_EQ("", FirstFreeName("X", allTaken));
    EXPECT_EQ(1 + NumberedNameCount, asked); // the base, then _1 to _998 and no _999

    taken = {"X"};
    // Takes _1 to _997 and leaves the last permitted number, 998, free.
    for (int i = 1; i < NumberedNameCount; ++i) taken.insert("X_" + std::to_string(i));
    EXPECT_EQ("X_998", FirstFreeName("X", isTaken));
}

TEST(DestinationNames, LinkNamesFallBackAndStayWhenEveryNumberIsTaken) {
    std::set<std::string> links = {"ZOL5_3110", "ZOL5_3110_1"};
    auto exists = [&](const std::string& n) { return links.count(n) > 0; };
    // A blank wish is replaced by the default name, which is then numbered past the two existing
    // links.
    EXPECT_EQ("ZOL5_3110_2", FreeLinkName("  ", "ZOL5_3110", exists));
    EXPECT_EQ("Мій ", FreeLinkName("Мій ", "ZOL5_3110", exists)); // kept untrimmed
    EXPECT_EQ("ZOL5_3110_2", FreeLinkName("ZOL5_3110", "D", exists));
    // With no free number the wish itself comes back, where FirstFreeName would return an empty
    // text.
    EXPECT_EQ("Y", FreeLinkName("Y", "D", [](const std::string&) { return true; }));
}

TEST(DestinationNames, FreeFolderNamesOnDisk) {
    TempDir dir;
    // A parent folder that does not exist gives no name at all.
    EXPECT_EQ("", FreeFolderName(dir / "missing", "ZOL5_3110"));
    EXPECT_EQ("ZOL5_3110", FreeFolderName(dir.Path(), "ZOL5_3110"));
    ASSERT_TRUE(os::MakeFolder(dir / "ZOL5_3110"));
    EXPECT_EQ("ZOL5_3110_1", FreeFolderName(dir.Path(), "ZOL5_3110"));
    EXPECT_EQ("ZOL5_3110_1", FreeFolderName(dir.Path() + "\\", "ZOL5_3110"));
    WriteBytes(dir / "ZOL5_3110_1", "a file, not a folder");
    // Only folders count as taken, so a file called _1 does not push the number to 2.
    EXPECT_EQ("ZOL5_3110_1", FreeFolderName(dir.Path(), "ZOL5_3110"));
    // _1 is the file, made a folder below.
    for (int i = 2; i <= NumberedNameCount; ++i)
        EXPECT_TRUE(os::MakeFolder(dir / ("ZOL5_3110_" + std::to_string(i))));
    // The file must go first, since a folder cannot be created under a name that a file holds.
    ASSERT_TRUE(os::RemoveFile(dir / "ZOL5_3110_1"));
    ASSERT_TRUE(os::MakeFolder(dir / "ZOL5_3110_1"));
    // The base name and _1 to _998 are now folders, so the search runs out.
    EXPECT_EQ("", FreeFolderName(dir.Path(), "ZOL5_3110"));
}

TEST(DestinationNames, InstallPathJoinsParentAndFolder) {
    // Both parts are trimmed, and one backslash is put between them unless the parent already ends
    // in one. An empty folder leaves the parent as it is; an empty parent adds no backslash.
    const std::pair<std::pair<const char*, const char*>, const char*> cases[] = {
        {{"D:\\", "ZOL5_3110"}, "D:\\ZOL5_3110"},
        {{" D:\\Programs ", " ZOL5_3110 "}, "D:\\Programs\\ZOL5_3110"},
        {{"D:\\Programs\\", ""}, "D:\\Programs\\"},
        {{"", "ZOL5_3110"}, "ZOL5_3110"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(out, InstallPathText(in.first, in.second)) << in.first;
}

TEST(DestinationNames, DestinationsTheRecordFilesCannotHoldAreFound) {
    // When both faults are present, as in "#Ω", the character outside cp1251 is reported before
    // the separator.
    const std::pair<std::u16string, EDestinationFault> cases[] = {
        {u"D:\\Програми\\", EDestinationFault::None},
        {u"D:\\ЇЄІҐ №1 «a»\\", EDestinationFault::None},
        {u"D:\\C#\\", EDestinationFault::AliasSeparator},
        {u"D:\\Ωμέγα\\", EDestinationFault::NotCp1251},
        {u"D:\\日本\\", EDestinationFault::NotCp1251},
        {u"D:\\#Ω\\", EDestinationFault::NotCp1251},
        {u"", EDestinationFault::None},
    };
    for (const auto& [text, fault] : cases) {
        // The loss is recorded during conversion and passed on, because the narrow text alone does
        // not tell which characters were replaced.
        bool lossless = true;
        const std::string narrow = Utf16ToCp1251(text, &lossless);
        EXPECT_EQ(static_cast<int>(fault), static_cast<int>(DestinationFault(narrow, lossless)))
            << Cp1251ToUtf8(narrow);
    }
}

#ifdef _WIN32
// The letters and digits of a program-folder name are the system's own where the ANSI code page is
// 1251, as on the target machines.
TEST(FolderName, LettersAndDigitsAsTheSystemSeesThemInCodePage1251) {
    // Under another code page the system would classify the upper bytes differently, so the
    // comparison stops here.
    ASSERT_EQ(1251u, GetACP());
    for (int c = 1; c < 256; ++c)
        EXPECT_EQ(IsCharAlphaNumericA(static_cast<CHAR>(c)) != 0 || c == '_',
                  IsFolderNameChar(static_cast<char>(c)))
            << c;
}
#endif
