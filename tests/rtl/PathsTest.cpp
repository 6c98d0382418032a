#include <gtest/gtest.h>

#include <string>

#ifdef _WIN32
#include <windows.h>
#endif

#include "rtl/AnsiCompare.h"
#include "rtl/Paths.h"
#include "rtl/Trim.h"

TEST(Paths, PartsOfAPath) {
    struct Case {
        std::string path, drive, dir, name;
    };
    const Case cases[] = {
        {"C:\\A\\B", "C:", "C:\\A\\", "B"},
        {"C:\\", "C:", "C:\\", ""},
        {"C:file", "C:", "C:", "file"},
        {"\\\\srv\\data\\A\\b.txt", "\\\\srv\\data", "\\\\srv\\data\\A\\", "b.txt"},
        {"\\\\srv\\data", "\\\\srv\\data", "\\\\srv\\", "data"},
        {"A\\B", "", "A\\", "B"},
        {"name", "", "", "name"},
        {"", "", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.drive, ExtractFileDrive(c.path)) << c.path;
        EXPECT_EQ(c.dir, ExtractFilePath(c.path)) << c.path;
        EXPECT_EQ(c.name, ExtractFileName(c.path)) << c.path;
    }
}

TEST(Paths, JoinPathPutsOneSeparatorBetween) {
    EXPECT_EQ("C:\\A", JoinPath("C:\\", "A"));
    EXPECT_EQ("C:\\A\\B", JoinPath("C:\\A", "B"));
    EXPECT_EQ("C:\\A\\*.*", JoinPath("C:\\A\\", "*.*"));
}

TEST(Paths, MinimizeNameGivesUpLeadingFoldersThenTheDriveThenEverythingButTheName) {
    // One pixel per character keeps the widths readable.
    auto width = [](const std::string& s) { return static_cast<int>(s.size()); };
    const std::string path = "C:\\Program Files\\Tools\\App";
    struct Case {
        int maxWidth;
        std::string shown;
    };
    const Case cases[] = {
        {100, path},
        {static_cast<int>(path.size()), path},
        {20, "C:\\...\\Tools\\App"},
        {16, "C:\\...\\Tools\\App"},
        {15, "C:\\...\\App"},
        {10, "C:\\...\\App"},
        {9, "...\\App"}, // the drive goes with the last folder
        {7, "...\\App"},
        {6, "App"},
        {1, "App"}, // never less than the name
    };
    for (const Case& c : cases) EXPECT_EQ(c.shown, MinimizeName(path, width, c.maxWidth)) << c.maxWidth;
    EXPECT_EQ("A\\B\\name", MinimizeName("A\\B\\name", width, 100));
    EXPECT_EQ("...\\name", MinimizeName("\\A\\B\\name", width, 8));
}

TEST(Text, TrimDropsBlanksAndControlCharactersAtBothEnds) {
    EXPECT_EQ("Program Files", Trim(" \t Program Files\r\n"));
    EXPECT_EQ("", Trim(" \x01\x1F "));
    EXPECT_EQ("a", Trim("a"));
    EXPECT_EQ("\xA0x\xA0", Trim("\xA0x\xA0")); // the no-break space of cp1251 is not a blank here
}

TEST(Text, LettersAndDigitsOfCp1251) {
    for (char c :
         std::string("09AZaz\xC0\xFF\xA8\xB8\xAA\xBA\xAF\xBF\xB2\xB3\xA5\xB4\x80\x90\xA1\xA2\xA3\xBC\xB5"))
        EXPECT_TRUE(IsAnsiAlphaNumeric(c)) << static_cast<int>(static_cast<unsigned char>(c));
    for (char c : std::string(" _-.\\/:*\x7F\x85\x96\xA0\xA7\xA9\xAB\xB0\xB9\xBB"))
        EXPECT_FALSE(IsAnsiAlphaNumeric(c)) << static_cast<int>(static_cast<unsigned char>(c));
}

#ifdef _WIN32
// The system's own test of the same, where the ANSI code page is 1251 as on the target machines.
TEST(Text, LettersAndDigitsAsTheSystemSeesThemInCodePage1251) {
    ASSERT_EQ(1251u, GetACP());
    for (int c = 1; c < 256; ++c)
        EXPECT_EQ(IsCharAlphaNumericA(static_cast<CHAR>(c)) != 0, IsAnsiAlphaNumeric(static_cast<char>(c)))
            << c;
}
#endif
