/*
 * Checks number parsing on raw character buffers and the writers that put numbers back into them.
 * The parsers report through out parameters how much text they used, so the tables pair each value
 * with the consumed length. The writers return the number of characters written and add no NUL
 * unless asked, so their tests fill the buffer with '#' to see where the writing stopped. Null
 * buffers and null out parameters are tried as well.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "rtl/Exception.h"
#include "util/NarrowNumbers.h"

// The consumed count includes leading blanks, so "  123x" gives 5. Eleven nines are cut to ten
// digits first, and 9999999999 - 2 * 4294967296 = 1410065407.
TEST(ParseUInt, BlanksDigitsAndWrap) {
    struct Case {
        const char* text;
        int maxDigits;
        uint32_t value;
        int consumed;
    };
    const Case cases[] = {
        {"  123x", 0, 123, 5},
        {"12345", 3, 123, 3},
        {"4294967295", 0, 4294967295u, 10},
        {"4294967296", 0, 0, 10},            // wraps modulo 2^32
        {"99999999999", 0, 1410065407u, 10}, // 10 digits at most by default
        {"x", 0, 0, 0},
        {"", 0, 0, 0},
    };
    for (const Case& c : cases) {
        int consumed = -1;
        EXPECT_EQ(ParseUInt(c.text, &consumed, c.maxDigits), c.value) << c.text;
        EXPECT_EQ(consumed, c.consumed) << c.text;
    }
    // A null text yields 0, and the count may be null too.
    EXPECT_EQ(ParseUInt(nullptr, nullptr, 0), 0u);
}

TEST(ScanIntField, ValuesAndFailures) {
    struct Case {
        const char* text;
        char stop;
        int value;
        int consumed;
        uint8_t failed;
    };
    // The stop character is tested before blanks are skipped, so a blank as stop fails at once
    // with nothing consumed. On failure the value is 0, yet consumed still tells how far the scan
    // came: 1 for a lone "-", 10 for the number that is out of range.
    const Case cases[] = {
        {"  42;", ';', 42, 4, 0},       {"-17", '\0', -17, 3, 0}, {";5", ';', 0, 0, 1}, // stands on the stop
        {"  ;5", ';', 0, 2, 1},         {"  5", ' ', 0, 0, 1}, // blanks are the stop: not skipped
        {"x", '\0', 0, 0, 1},           {"-", '\0', 0, 1, 1},     {"2147483647", '\0', 2147483647, 10, 0},
        {"2147483648", '\0', 0, 10, 1}, // out of range
        {"12.5", '.', 12, 2, 0},
    };
    for (const Case& c : cases) {
        int consumed = -1;
        // Starts at 9, which is neither result, so a flag that is not written cannot pass for 0 or
        // 1.
        uint8_t failed = 9;
        EXPECT_EQ(ScanIntField(c.text, &consumed, c.stop, &failed), c.value) << c.text;
        EXPECT_EQ(consumed, c.consumed) << c.text;
        EXPECT_EQ(failed, c.failed) << c.text;
    }
}

TEST(ParseDecimalText, SeparatorsAndPlaces) {
    struct Case {
        const char* text;
        char separator;
        double value;
        int consumed, decimals;
    };
    // decimals counts the digits after the separator, and a trailing separator is consumed but
    // adds none: "5," gives 2 consumed and 0 decimals.
    const Case cases[] = {
        {"  12,345x", ',', 12.345, 8, 3},
        {"-1.5", '.', -1.5, 4, 1},
        {"+7", ',', 7, 2, 0},
        {"x", ',', 0, 0, 0},
        {"", ',', 0, 0, 0},
        {"5,", ',', 5, 2, 0},
    };
    for (const Case& c : cases) {
        int consumed = -1, decimals = -1;
        EXPECT_DOUBLE_EQ(ParseDecimalText(c.text, &consumed, c.separator, &decimals), c.value) << c.text;
        EXPECT_EQ(consumed, c.consumed) << c.text;
        EXPECT_EQ(decimals, c.decimals) << c.text;
    }
    EXPECT_EQ(ParseDecimalText(nullptr, nullptr, ',', nullptr), 0);
    // Text with no number at its start, such as "x", quietly gives 0, but a second separator or a
    // sign without digits throws.
    EXPECT_THROW(ParseDecimalText("1,2,34", nullptr, ',', nullptr), Exception);
    EXPECT_THROW(ParseDecimalText("-", nullptr, ',', nullptr), Exception);
}

TEST(ClassifyNumText, Kinds) {
    struct Case {
        std::string text;
        uint8_t kind, length, decimals, negative;
    };
    // The result is four bytes in one S_DW32: kind, length, decimals and negative, from the lowest
    // byte up. For text that is not a number the length is still filled in, while decimals and
    // negative stay 0. One trailing line feed is accepted and counted, so "12\n" is an integer of
    // length 3.
    const Case cases[] = {
        {"-12,50", kNumDecimal, 6, 2, 1},   {"12\n", kNumInteger, 3, 0, 0},
        {"1,2,3", kNumNotANumber, 5, 0, 0}, {",", kNumNotANumber, 1, 0, 0},
        {"1+2", kNumNotANumber, 3, 0, 0},   {"+5", kNumInteger, 2, 0, 0},
        {"", kNumNotANumber, 0, 0, 0},      {"-", kNumNotANumber, 1, 0, 0},
        {"12a", kNumNotANumber, 3, 0, 0},   {",5", kNumDecimal, 2, 1, 0},
        {"\n", kNumNotANumber, 1, 0, 0},
    };
    for (const Case& c : cases) {
        // Starts with all bits set, so a byte that is not written would show as 255.
        S_DW32 out(0xFFFFFFFFu);
        ClassifyNumText(c.text.data(), static_cast<int>(c.text.size()), &out);
        EXPECT_EQ(out.GetB0(), c.kind) << c.text;
        EXPECT_EQ(out.GetB1(), c.length) << c.text;
        EXPECT_EQ(out.GetB2(), c.decimals) << c.text;
        EXPECT_EQ(out.GetB3(), c.negative) << c.text;
    }
    const std::string longNumber(300, '7');
    S_DW32 out;
    ClassifyNumText(longNumber.data(), 300, &out);
    EXPECT_EQ(out.GetB0(), kNumInteger);
    // The length has only one byte, so 300 is stored as 44; longer texts need their length kept
    // elsewhere.
    EXPECT_EQ(out.GetB1(), 300 % 256);
}

TEST(CheckNumericSyntax, Flags) {
    struct Case {
        const char* text;
        bool ok;
        int flags;
    };
    // Flags also describe valid text: 0x10, 0x20 and 0x40 appear for a separator, a plus and a
    // minus without making the check fail. A repeat adds a further bit, as the second comma in
    // "1,2,3" adds 0x80. A lone "+" passes, so success does not promise a digit. Leading blanks
    // are allowed, a trailing one is not.
    const Case cases[] = {
        {"12,5", true, 0x10},
        {"-12", true, 0x40},
        {"+", true, 0x20},
        {"  7", true, 0},
        {"1,2,3", false, 0x10 | 0x80},
        {"12-", false, 0x80000},
        {"12 ", false, 0x2},
        {"", false, 0x1},
        {"   ", false, 0x1},
        {"++1", false, 0x20 | 0x100 | 0x40000},
        {"--1", false, 0x40 | 0x200 | 0x80000},
        {"1,-5", false, 0x10 | 0x400 | 0x80000},
        {",5", true, 0x10},
    };
    for (const Case& c : cases) {
        int flags = -1;
        EXPECT_EQ(CheckNumericSyntax(c.text, 0, ',', &flags), c.ok) << c.text;
        EXPECT_EQ(flags, c.flags) << c.text;
    }
    int flags = -1;
    EXPECT_TRUE(CheckNumericSyntax("12x", 2, ',', &flags)) << "len limits the text";
    EXPECT_FALSE(CheckNumericSyntax(nullptr, 0, ',', &flags));
    EXPECT_EQ(flags, 1);
    EXPECT_TRUE(CheckNumericSyntax("3.5", 0, '.', nullptr));
}

TEST(TextBufWriters, IntegersWithoutTerminator) {
    char buf[32];
    std::memset(buf, '#', sizeof buf);
    // With the last argument false, zero is written as nothing at all and the count is 0, so the
    // '#' must survive.
    EXPECT_EQ(UIntToTextBuf(0, buf, false), 0);
    EXPECT_EQ(buf[0], '#');
    EXPECT_EQ(UIntToTextBuf(0, buf, true), 1);
    EXPECT_EQ(std::string(buf, 2), "0#");
    EXPECT_EQ(UIntToTextBuf(4294967295u, buf, false), 10);
    EXPECT_EQ(std::string(buf, 11), "4294967295#");
    EXPECT_EQ(IntToTextBuf(-305, buf, false), 4);
    EXPECT_EQ(std::string(buf, 4), "-305");
    EXPECT_EQ(IntToTextBuf(0, buf, false), 0);
    EXPECT_EQ(UIntToTextBuf(5, nullptr, true), 0);
    EXPECT_EQ(IntToTextBuf(5, nullptr, true), 0);
}

TEST(TextBufWriters, Padded) {
    struct Case {
        int value, width;
        char pad;
        const char* text;
    };
    // The result has exactly the given width. A number that does not fit is replaced by stars
    // instead of being cut, so 123456 in 5 places cannot be misread as another number.
    const Case cases[] = {
        {42, 5, '0', "00042"},
        {123456, 5, '0', "*****"},
        {0, 3, ' ', "  0"},
        {-12, 4, ' ', " -12"},
    };
    for (const Case& c : cases) {
        char buf[16] = {};
        EXPECT_EQ(IntToTextPadBuf(c.value, buf, c.width, c.pad), c.width);
        EXPECT_EQ(std::string(buf, c.width), c.text);
    }
    EXPECT_EQ(IntToTextPadBuf(1, nullptr, 3, ' '), 0);
}

TEST(TextBufWriters, Floats) {
    struct Case {
        double value;
        int decimals, minDecimals;
        uint8_t flags;
        const char* text;
    };
    // Positive decimals are fixed places. Negative ones are an upper limit: trailing zeros are
    // dropped, but not below minDecimals, so 2.5 with -3 gives "2,50" for a minimum of 2 and "2,5"
    // for 0. A value as small as 1e-11 counts as zero and gives an empty text unless
    // kFloatZeroAsDigit is set.
    const Case cases[] = {
        {2.5, -3, 2, 0, "2,50"},      {2.5, -3, 0, 0, "2,5"},
        {2.0, -3, 0, 0, "2"},         {2.0, -3, 1, 0, "2,0"},
        {2.5, 2, 0, 0, "2,50"},       {0.00000000001, 2, 0, kFloatZeroAsDigit, "0"},
        {0.00000000001, 2, 0, 0, ""}, {-1.25, -1, 0, 0, "-1,3"},
    };
    for (const Case& c : cases) {
        char buf[32];
        std::memset(buf, '#', sizeof buf);
        const int n = FloatToTextBuf(c.value, buf, c.decimals, c.minDecimals, c.flags);
        EXPECT_EQ(std::string(buf, n), c.text) << c.value;
        EXPECT_EQ(buf[n], '#') << "no terminator unless asked";
    }
    char buf[8];
    // The returned 3 leaves out the NUL, so the buffer needs one byte more than the count.
    EXPECT_EQ(FloatToTextBuf(1.5, buf, 1, 0, kFloatTerminate), 3);
    EXPECT_STREQ(buf, "1,5");
    EXPECT_EQ(FloatToTextBuf(1.5, nullptr, 1, 0, kFloatTerminate), 0);
}
