/*
 * Checks splitting, joining and changing paths, and shortening them to a given display width.
 */
#include <gtest/gtest.h>

#include <string>

#include "rtl/Paths.h"

TEST(Paths, PartsOfAPath) {
    struct Case {
        std::string path, drive, dir, name;
    };
    // For a share the drive is the whole "\\srv\data", but the folder still ends at the last
    // backslash. For the bare share, "data" therefore belongs to the drive and is the name as
    // well.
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

TEST(Paths, ChangeFileExtReplacesTheLastExtensionOfTheName) {
    EXPECT_EQ("C:\\T\\TMP1A.doc", ChangeFileExt("C:\\T\\TMP1A.tmp", ".doc"));
    // The dot in "T.d" belongs to a folder and must not count; of "a.b.c" only ".c" is replaced.
    EXPECT_EQ("C:\\T.d\\a.b.rtf", ChangeFileExt("C:\\T.d\\a.b.c", ".rtf"));
    EXPECT_EQ("C:\\T.d\\name.xls", ChangeFileExt("C:\\T.d\\name", ".xls"));
    EXPECT_EQ("/tmp/x.d/TMPab.rtf", ChangeFileExt("/tmp/x.d/TMPab.tmp", ".rtf"));
    EXPECT_EQ("C:\\T\\a", ChangeFileExt("C:\\T\\a.tmp", ""));
}

TEST(Paths, MinimizeNameGivesUpLeadingFoldersThenTheDriveThenEverythingButTheName) {
    // One pixel per character keeps the widths readable.
    auto width = [](const std::string& s) { return static_cast<int>(s.size()); };
    const std::string path = "C:\\Program Files\\Tools\\App";
    struct Case {
        int maxWidth;
        std::string shown;
    };
    // The full path has 26 characters, the form with Tools 16, the one without it 10 and the one
    // without the drive 7. Each limit just below such a width forces the next shorter form.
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
    // The path has 9 characters for a limit of 8, and "...\name" fits exactly.
    EXPECT_EQ("...\\name", MinimizeName("\\A\\B\\name", width, 8));
}
