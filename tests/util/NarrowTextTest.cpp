/*
 * Checks searches in byte buffers and the byte-order helpers. Several searches return a one-based
 * position with 0 for "not found", whereas SpanNotInSet and IndexOfEither return the length
 * scanned when nothing matches, so the two kinds of result must not be mixed.
 */
#include <gtest/gtest.h>

#include "util/NarrowText.h"

TEST(NarrowSearch, FindByte) {
    struct Case {
        const char* data;
        int len;
        char c;
        int pos;
    };
    // A negative length searches the same number of bytes from the back: -4 finds the last 'b' at
    // 4, -2 sees only "ab" and finds it at 2. A NUL is an ordinary byte here.
    const Case cases[] = {
        {"abcb", 4, 'b', 2}, {"abcb", -4, 'b', 4}, {"abcb", 4, 'x', 0}, {"abcb", -2, 'b', 2},
        {"abcb", 0, 'a', 0}, {nullptr, 4, 'a', 0}, {"a\0b", 3, 'b', 3},
    };
    for (const Case& c : cases) EXPECT_EQ(FindByte(c.data, c.len, c.c), c.pos) << c.len;
}

TEST(NarrowSearch, FindDWord) {
    const int32_t values[] = {5, 7, 9};
    EXPECT_EQ(FindDWord(values, 12, 9), 3);
    // The length is in bytes, the result in elements. Eleven bytes hold two whole values, so the
    // third is not looked at.
    EXPECT_EQ(FindDWord(values, 11, 9), 0);
    EXPECT_EQ(FindDWord(values, 12, 5), 1);
    EXPECT_EQ(FindDWord(nullptr, 12, 5), 0);
}

TEST(NarrowSearch, FindSubstr) {
    struct Case {
        const char* data;
        const char* sub;
        int dataLen, subLen, pos;
    };
    // A length of 0 means up to the NUL. A given length cuts the text, so "cd" is not found in the
    // first 3 bytes of "abcd".
    const Case cases[] = {
        {"abcd", "bc", 0, 0, 2}, {"abcd", "bc", 4, 2, 2},  {"abcd", "abcde", 0, 0, 0},
        {"abcd", "cd", 3, 0, 0}, {"abcd", "", 0, 0, 0},    {nullptr, "a", 0, 0, 0},
        {"abab", "ab", 0, 0, 1}, {"abcd", "bcx", 4, 2, 2},
    };
    for (const Case& c : cases) EXPECT_EQ(FindSubstr(c.data, c.sub, c.dataLen, c.subLen), c.pos);
}

TEST(NarrowSearch, SetsAndStops) {
    EXPECT_EQ(FindAnyOf("hello, world", 0, ",;"), 6);
    EXPECT_EQ(FindAnyOf("hello, world", 4, ",;"), 0);
    EXPECT_EQ(FindAnyOf("ab\0,", 4, ","), 0) << "a NUL in s ends the scan";
    EXPECT_EQ(FindAnyOf(nullptr, 0, ","), 0);

    int found = -1;
    EXPECT_EQ(SpanNotInSet("abc;d", 0, ";,", &found), 3);
    // The found position is one-based, hence one more than the span; 0 means that no stop was met.
    EXPECT_EQ(found, 4);
    EXPECT_EQ(SpanNotInSet("abcd", 0, ";,", &found), 4);
    EXPECT_EQ(found, 0);
    EXPECT_EQ(SpanNotInSet("abc;d", 2, ";", &found), 2);
    EXPECT_EQ(found, 0);
    EXPECT_EQ(SpanNotInSet("abc;d", 0, nullptr, &found), 5);
    EXPECT_EQ(SpanNotInSet("ab", 0, ";", nullptr), 2);

    EXPECT_EQ(IndexOfEither("A#B", 0, '#', '\0'), 1);
    EXPECT_EQ(IndexOfEither("AB", 0, '#', '\0'), 2);
    EXPECT_EQ(IndexOfEither("AB;C#", 0, '#', ';'), 2);
    EXPECT_EQ(IndexOfEither("ABCD", 2, '#', ';'), 2);
    EXPECT_EQ(IndexOfEither(nullptr, 0, '#', ';'), 0);
}

TEST(ByteOrder, SwapsAndBigEndian) {
    EXPECT_EQ(Swap16(0x1234), 0x3412);
    EXPECT_EQ(Swap32(0x12345678u), 0x78563412u);
    const uint8_t be[] = {0x12, 0x34, 0x56, 0x78};
    EXPECT_EQ(ReadBE16(be), 0x1234);
    EXPECT_EQ(ReadBE32(be), 0x12345678u);
    uint8_t out[8];
    WriteBE64(out, 0x0102030405060708ull);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(out[i], i + 1);
}
