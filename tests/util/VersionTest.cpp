/*
 * Checks how version texts are split into numbers, compared and turned back into names. A text is
 * an optional generation and edition before a dash, then up to four dotted numbers; the
 * comparisons report either flags added to 1025, a yes or no, or a sign. The running version is
 * shared state, so the test that changes it also puts it back. The SZOLVER objects keep their
 * numbers between calls, which some cases rely on.
 */
#include <gtest/gtest.h>

#include <string>

#include "util/Version.h"

TEST(RunningVersion, NumbersNamesAndTexts) {
    const VersionNumbers& v = RunningVersion();
    EXPECT_EQ(v.generation, 5);
    EXPECT_EQ(v.edition, 0);
    EXPECT_EQ(v.a, 3);
    EXPECT_EQ(v.b, 11);
    EXPECT_EQ(v.c, 0);
    EXPECT_EQ(v.d, 0);
    // A zero d is left out of the text, and the digits are the same text without its dots.
    EXPECT_EQ(RunningVersionText(), "3.11.0");
    EXPECT_EQ(RunningVersionDigits(), "3110");
    EXPECT_EQ(RunningPackageName(), "zol5_3110.ins");
    EXPECT_STREQ(VersionTitleText, "5-3.11.0");
    EXPECT_EQ(ProductTitle(false), "ZOL - 5 (3.11.0)  ");
    EXPECT_EQ(ProductTitle(true), "Програмний комплекс ZOL - 5 (3.11.0)  ");
}

TEST(SZOLVER, Parse) {
    struct Case {
        const char* text;
        uint8_t generation, edition, a, b, c, d;
    };
    // Without a dash the generation is 3, whatever a is. The numbers are bytes, so 300 is stored
    // as 300 - 256 = 44. Numbers absent from the text become 0, as in "3" and "7-".
    const Case cases[] = {
        {"3.11.0", 3, 0, 3, 11, 0, 0}, {"5Д-3.11.0", 5, 1, 3, 11, 0, 0}, {"5У-3.11.0.7", 5, 2, 3, 11, 0, 7},
        {"5-3.11", 5, 0, 3, 11, 0, 0}, {"3.300.0", 3, 0, 3, 44, 0, 0},   {"4.2.1.9", 3, 0, 4, 2, 1, 9},
        {"3", 3, 0, 3, 0, 0, 0},       {"7-", 7, 0, 0, 0, 0, 0},         {"3.11.", 3, 0, 3, 11, 0, 0},
    };
    for (const Case& c : cases) {
        SZOLVER v;
        v.Parse(c.text);
        EXPECT_EQ(v.generation, c.generation) << c.text;
        EXPECT_EQ(v.edition, c.edition) << c.text;
        EXPECT_EQ(v.a, c.a) << c.text;
        EXPECT_EQ(v.b, c.b) << c.text;
        EXPECT_EQ(v.c, c.c) << c.text;
        EXPECT_EQ(v.d, c.d) << c.text;
        EXPECT_EQ(v.text, c.text);
    }
}

TEST(SZOLVER, ParseKeepsEditionAndEmptyTextKeepsMore) {
    SZOLVER v;
    v.Parse("5У-3.11.2.1");
    v.Parse("4.7");
    EXPECT_EQ(v.edition, kEditionU) << "no prefix: edition unchanged";
    EXPECT_EQ(v.generation, 3);
    // An empty text leaves a and b at the 4 and 7 of the parse before it. The c of 2 from the
    // first text is gone by this point.
    v.Parse("");
    EXPECT_EQ(v.edition, kEditionU);
    EXPECT_EQ(v.a, 4);
    EXPECT_EQ(v.b, 7);
    EXPECT_EQ(v.generation, 3);
    EXPECT_EQ(v.c, 0);
}

TEST(SZOLVER, CheckRunningTextFlags) {
    struct Case {
        const char* text;
        int flags;
    };
    // The parts add their flags independently: in "5-3.10.5" the b of 10 is below 11 and the c of
    // 5 is above 0, so the text is both older and newer. A higher generation counts as newer even
    // with equal numbers.
    const Case cases[] = {
        {"5-3.11.0", 1025},
        {"5-3.12.0", 1025 + kVerNewer},
        {"5-3.10.5", 1025 + kVerOlderMain + kVerNewer},
        {"5-1.0.0", 1025 + kVerOlderMain + kVerBelow2},
        {"3.11.0", 1025 + kVerOlderMain}, // generation 3 against 5
        {"5-3.11.0.2", 1025 + kVerNewerD},
        {"5-3.11.1", 1025 + kVerNewer},
        {"5Д-3.11.0", 1025 + kVerEditionDiffers},
        {"6-3.11.0", 1025 + kVerNewer},
    };
    for (const Case& c : cases) {
        SZOLVER v;
        EXPECT_EQ(v.CheckRunningText(c.text), c.flags) << c.text;
    }
    SZOLVER running;
    running.Parse("5-3.11.0");
    EXPECT_EQ(running.CheckRunning(), 1025);
}

TEST(SZOLVER, CheckAgainstAndSameVersion) {
    SZOLVER v;
    EXPECT_EQ(v.CheckAgainst("3.11.0", "3.11.0"), 1025);
    EXPECT_EQ(v.CheckAgainst("3.11.0", "5У-3.11.0"), 1025 + kVerOlderMain) << "takes the reference's edition";
    // c is older, 1 against 2, while d is newer, 4 against 1, and both flags are set.
    EXPECT_EQ(v.CheckAgainst("3.11.1.4", "3.11.2.1"), 1025 + kVerOlderC + kVerNewerD);
    EXPECT_EQ(v.CheckAgainst("1.5", "1.5"), 1025 + kVerBelow2);
    // The last argument decides whether c takes part.
    EXPECT_TRUE(v.SameVersion("3.11.4", "3.11.0", false));
    EXPECT_FALSE(v.SameVersion("3.11.4", "3.11.0", true));
    EXPECT_TRUE(v.SameVersion("3.11.0.9", "3.11.0", true)) << "d is not compared";
    // The numbers match, but generation 5 is not the default 3.
    EXPECT_FALSE(v.SameVersion("5-3.11.0", "3.11.0", false));
}

TEST(SZOLVER, Compare) {
    struct Case {
        const char* first;
        const char* second;
        int result;
    };
    // Numbers are compared by value, so 11 is above 9. Generation and d count here, while the
    // edition does not.
    const Case cases[] = {
        {"3.11.0", "3.9.0", 1},  {"3.11.0", "4.0.0", -1},   {"5-3.11.0", "3.11.0", 1},
        {"3.11.0", "3.11.0", 0}, {"3.11.0.1", "3.11.0", 1}, {"5Д-3.11.0", "5-3.11.0", 0},
    };
    SZOLVER v;
    for (const Case& c : cases)
        EXPECT_EQ(v.Compare(c.first, c.second), c.result) << c.first << " " << c.second;
}

TEST(ReadVersionNumber, DigitsAndCursor) {
    struct Case {
        const char* text;
        int value;
        size_t advance;
    };
    // A minus sign is consumed only when a digit follows: "-4x" advances by 2, but "-x" leaves the
    // cursor on the sign.
    const Case cases[] = {{"311.", 311, 3}, {"-4x", -4, 2}, {"x", 0, 0}, {"-x", 0, 0}, {"", 0, 0}};
    for (const Case& c : cases) {
        const char* p = c.text;
        EXPECT_EQ(ReadVersionNumber(&p), c.value) << c.text;
        EXPECT_EQ(p - c.text, static_cast<ptrdiff_t>(c.advance)) << c.text;
    }
}

TEST(RunningVersion, SetAndTextOf) {
    // This form drops d even when it is 9, unlike the running text below.
    EXPECT_EQ(VersionTextOf("5-4.2.1.9"), "4.2.1");
    SetRunningVersion("5-4.2.1.9");
    EXPECT_EQ(RunningVersionText(), "4.2.1.9");
    EXPECT_EQ(RunningVersion().generation, 5);
    EXPECT_EQ(RunningPackageName(), "zol5_421.ins");
    // Restores the version that the other tests of the running version expect, since the setting
    // outlives this test.
    SetRunningVersion("5-3.11.0");
    EXPECT_EQ(RunningVersionText(), "3.11.0");
    EXPECT_EQ(RunningPackageName(), "zol5_3110.ins");
}
