/*
 * Pins down two families of number conversion: the strict ones raise an Exception on malformed
 * text, while the CStr functions read as far as they can and fall back to 0.
 */
#include <gtest/gtest.h>

#include <string>

#include "rtl/Convert.h"
#include "rtl/Exception.h"

TEST(StrToInt, DecimalWithin32Bits) {
    struct Case {
        const char* text;
        int value;
    };
    // The smallest int is written as a subtraction because 2147483648 does not fit an int literal.
    const Case cases[] = {
        {"42", 42}, {" -7", -7}, {"+3", 3}, {"2147483647", 2147483647}, {"-2147483648", -2147483647 - 1}};
    for (const Case& c : cases) EXPECT_EQ(StrToInt(c.text), c.value) << c.text;
    // Leading blanks are accepted above, but the trailing one in "1 " is refused, as are values
    // one step outside the 32-bit range.
    for (const char* bad : {"", "-", "12a", "2147483648", "-2147483649", "1 ", "99999999999999999999"}) {
        try {
            StrToInt(bad);
            ADD_FAILURE() << bad;
        } catch (const Exception& e) {
            EXPECT_EQ(e.HelpContext, 0);
            EXPECT_EQ(e.Message, "'" + std::string(bad) + "' is not a valid integer value");
        }
    }
}

// Just the mark passed in is recognised, so "1.25" fails when the caller asks for a comma.
TEST(StrToFloat, MarkOfTheCaller) {
    EXPECT_DOUBLE_EQ(StrToFloat("1,25", ','), 1.25);
    EXPECT_DOUBLE_EQ(StrToFloat("1.25", '.'), 1.25);
    EXPECT_DOUBLE_EQ(StrToFloat(" -,5 ", ','), -0.5);
    EXPECT_DOUBLE_EQ(StrToFloat("5,", ','), 5);
    EXPECT_DOUBLE_EQ(StrToFloat("2e3", ','), 2000);
    for (const char* bad : {"1.25", "", " ", "1,2,3", "e5", "1e+", "--1"}) {
        EXPECT_THROW(StrToFloat(bad, ','), Exception) << bad;
    }
}

TEST(FloatToStrFixed, FifteenDigits) {
    struct Case {
        double value;
        int decimals;
        char mark;
        const char* text;
    };
    // Digits beyond the fifteenth significant one become zeros: 123456789.123456789 keeps
    // 123456789,123457 and is padded to nine decimals. Negative zero loses its sign, and 1e15
    // switches to exponent form.
    const Case cases[] = {
        {1234.5, 2, ',', "1234,50"},
        {0.125, 3, '.', "0.125"},
        {-0.0, 2, ',', "0,00"},
        {-1.5, 0, ',', "-2"},
        {1e15, 2, ',', "1E15"},
        {-1.25e-3, 20, ',', "-0,00125000000000000000"},
        {123456789.123456789, 9, ',', "123456789,123457000"},
    };
    for (const Case& c : cases) EXPECT_EQ(FloatToStrFixed(c.value, c.decimals, c.mark), c.text) << c.value;
}

TEST(CStrToNumber, CLibraryRules) {
    EXPECT_EQ(CStrToInt("  12abc"), 12);
    EXPECT_EQ(CStrToInt("-0012"), -12);
    EXPECT_EQ(CStrToInt("x"), 0);
    // 4294967297 is 2^32 + 1, so 1 remains in 32 bits.
    EXPECT_EQ(CStrToInt("4294967297"), 1) << "wraps";
    EXPECT_EQ(CStrToInt(nullptr), 0);
    EXPECT_DOUBLE_EQ(CStrToFloat("0.5x"), 0.5);
    EXPECT_DOUBLE_EQ(CStrToFloat("-0.5"), -0.5);
    EXPECT_DOUBLE_EQ(CStrToFloat("+01.2.3"), 1.2);
    EXPECT_DOUBLE_EQ(CStrToFloat("abc"), 0);
}
