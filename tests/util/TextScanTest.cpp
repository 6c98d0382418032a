/*
 * Exercises small scanners that work on character pointers: some move the caller's cursor, others
 * copy or format. The cursor's final position and the bytes left untouched are checked beside the
 * results.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "util/TextScan.h"

TEST(TakeUntilEither, StopsOnTheStop) {
    const char* text = "abc;def";
    const char* p = text;
    EXPECT_EQ(TakeUntilEither(&p, ';', ','), "abc");
    EXPECT_EQ(*p, ';');
    const char* plain = "abcdef";
    p = plain;
    EXPECT_EQ(TakeUntilEither(&p, ';', ','), "abcdef");
    EXPECT_EQ(p, plain + 6);
}

TEST(CopyThroughAnyOf, CopiesThroughTheFirstSetCharacter) {
    char dest[16];
    std::memset(dest, '#', sizeof dest);
    EXPECT_EQ(CopyThroughAnyOf(dest, "ab;cd,e", ",;"), 3);
    // The fourth byte is still '#': the copy includes the stop but adds no terminator.
    EXPECT_EQ(std::string(dest, 4), "ab;#");
    EXPECT_EQ(CopyThroughAnyOf(dest, "abcd", ",;"), 0);
    EXPECT_EQ(CopyThroughAnyOf(dest, "", ",;"), 0);
    EXPECT_EQ(CopyThroughAnyOf(dest, "a;", ""), 0);
    EXPECT_EQ(CopyThroughAnyOf(nullptr, "a;", ";"), 0);
}

TEST(TakeIntField, MovesPastTheNumber) {
    const char* text = "  -42 rest";
    const char* p = text;
    EXPECT_EQ(TakeIntField(&p), -42);
    // Two blanks, the sign and two digits make 5.
    EXPECT_EQ(p, text + 5);
    const char* none = "x";
    p = none;
    EXPECT_EQ(TakeIntField(&p), 0);
    EXPECT_EQ(p, none);
}

TEST(IntToAnsiText, ZeroAsDigit) {
    EXPECT_EQ(IntToAnsiText(0, false), "");
    EXPECT_EQ(IntToAnsiText(0, true), "0");
    // The smallest int is written as a difference because 2147483648 does not fit in an int.
    EXPECT_EQ(IntToAnsiText(-2147483647 - 1, false), "-2147483648");
}
