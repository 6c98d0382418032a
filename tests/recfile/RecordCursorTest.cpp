/*
 * Checks the functions that take values out of raw record bytes and split text into tokens. They
 * share one convention: the caller passes the address of its cursor, the function returns or
 * stores the value and moves the cursor past what it consumed, so calls in field order walk a
 * whole record.
 */
#include <gtest/gtest.h>

#include <string>

#include "recfile/RecordCursor.h"

TEST(RecordCursor, ReadsLittleEndianValuesAndAdvances) {
    // The length 23 is 1+2+4+4+8+4; without it the string would stop at the first zero byte.
    const std::string data("\x01"
                           "\x34\x12"
                           "\x78\x56\x34\x12"
                           "\xFE\xFF\xFF\xFF"
                           "\x00\x00\x00\x00\x00\x00\xF8\x3F"
                           "\x00\x00\x20\xC0",
                           23);
    const char* p = data.data();
    EXPECT_EQ(FetchU8(&p), 1);
    EXPECT_EQ(FetchU16(&p), 0x1234);
    EXPECT_EQ(FetchU32(&p), 0x12345678u);
    EXPECT_EQ(FetchI32(&p), -2);
    EXPECT_EQ(FetchDouble(&p), 1.5);
    EXPECT_EQ(FetchFloat(&p), -2.5);
    EXPECT_EQ(p, data.data() + data.size());
}

TEST(RecordCursor, CountedStrings) {
    struct Case {
        std::string bytes;
        std::string text;
        size_t advance;
    };
    // "abc" is a separate literal because a, b and c are hex digits and would otherwise be taken
    // into the \x00 escape.
    const Case cases[] = {
        {std::string("\x03\x00"
                     "abc",
                     5),
         "abc", 5},
        {std::string("\x00\x00", 2), "", 2},
        {std::string("\x02\x00\x00\xFF", 4), std::string("\x00\xFF", 2), 4},
    };
    for (const Case& c : cases) {
        const char* p = c.bytes.data();
        // The old text shows that an empty result replaces what was there.
        std::string result = "old";
        FetchCountedStr(&p, &result);
        EXPECT_EQ(result, c.text);
        EXPECT_EQ(p, c.bytes.data() + c.advance);
    }
}

TEST(NextToken, SplitsAtEitherStopAndSkipsOnlyTheFirst) {
    struct Case {
        const char* text;
        char stop1, stop2;
        uint8_t flags;
        const char* token;
        size_t cursorAt;
    };
    // With kSkipStop the cursor in "ABC#D" ends at 4, past the '#'; without it, at 3, on the '#'.
    // The end of the text also ends a token and is not stepped over.
    const Case cases[] = {
        {"ABC#D", '#', '\0', kSkipStop, "ABC", 4},
        {"ABC#D", '#', '\0', 0, "ABC", 3},
        {"#D", '#', '\0', kSkipStop, "", 1},
        {"AB;C#D", '#', ';', kSkipStop, "AB", 2}, // stop2 is never skipped
        {"ABC", '#', ';', kSkipStop, "ABC", 3},
        {"", '#', '\0', kSkipStop, "", 0},
        {"A B", '\0', ' ', kSkipStop, "A", 1},
    };
    for (const Case& c : cases) {
        const char* p = c.text;
        std::string token = "old";
        NextToken(&p, c.stop1, c.stop2, &token, c.flags);
        EXPECT_EQ(token, c.token) << c.text;
        EXPECT_EQ(p - c.text, static_cast<ptrdiff_t>(c.cursorAt)) << c.text;
    }
}
