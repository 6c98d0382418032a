/*
 * Checks rounding, number formatting and number scanning with a decimal comma, then the functions
 * that choose how many places a factor needs. The formatting tests pin a tiny nudge away from zero
 * that makes halves round as they do on paper. The scanners move the caller's pointer, so their
 * tests measure how far it went. FitDecimals and its relatives round the value through a pointer
 * and return the places, so both results are checked together.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <string>

#include "rtl/Exception.h"
#include "util/NumberText.h"

namespace {

// Wraps the out parameter so that a result can stand directly in an expectation.
std::string Dec(int decimals, double value) {
    std::string t;
    FloatToStrDec(decimals, &t, value);
    return t;
}

std::string Pad(int value, int width, char pad, int radix) {
    std::string t;
    IntToStrPad(value, width, pad, &t, radix);
    return t;
}

} // namespace

TEST(RoundDec, HalfAwayFromZeroWithNudge) {
    struct Case {
        int decimals;
        double value, expected;
    };
    // 2.675 and 1.005 are stored slightly below the written number, so plain rounding would go
    // down; the nudge lifts them over the half. It is small enough to leave 2.4999 at 2. A
    // negative count of places rounds like the positive one.
    const Case cases[] = {
        {2, 2.675, 2.68}, {2, -2.675, -2.68}, {0, 0.5, 1},    {0, -0.5, -1},
        {0, 2.5, 3},      {0, 2.4999, 2},     {1, 1.05, 1.1}, {-2, 2.675, 2.68},
        {3, 0.0004, 0},   {2, 1.005, 1.01},   {0, 0, 0},      {4, 12.34567, 12.3457},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(RoundDec(c.decimals, c.value), c.expected) << c.value;
}

TEST(FloatToStrDec, CommaAndPlaces) {
    struct Case {
        int decimals;
        double value;
        const char* text;
    };
    // Positive places are fixed, negative ones are a maximum: trailing zeros go, and the comma
    // with them when none is left, so 7.001 at -2 is "7". The nudge is 1e-10, visible once 16
    // places are asked for. Fifteen whole digits are still written out, while 1e15 switches to an
    // exponent.
    const Case cases[] = {
        {2, 1234.5, "1234,50"},
        {-2, 1234.5, "1234,5"},
        {-2, 7.001, "7"},
        {0, 2.5, "3"},
        {0, -2.5, "-3"},
        {2, 0.005, "0,01"},
        {2, -0.001, "0,00"}, // no minus sign on a zero
        {-3, 0.1, "0,1"},
        {3, -12.3456, "-12,346"},
        {2, 2.675, "2,68"},
        {16, 0.5, "0,5000000001000000"}, // the nudge shows at 10 places and more
        {16, 0.25, "0,2500000001000000"},
        {0, 123456789012345.0, "123456789012345"},
        {0, 1e15, "1E15"},
        {2, 1.5e20, "1,5E20"},
        {-2, 1.5e20, "1,5E20"}, // the exponent keeps its zero
    };
    for (const Case& c : cases) EXPECT_EQ(Dec(c.decimals, c.value), c.text) << c.value;
}

TEST(FloatToStrDec, LeavesTheProcessLocaleAlone) {
    // A null locale argument only queries. The answer is copied into a string because later
    // setlocale calls may overwrite the storage it points to.
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    Dec(2, 1.5);
    StrToFloatComma("1,5");
    EXPECT_EQ(before, std::setlocale(LC_NUMERIC, nullptr));
    EXPECT_EQ(FormatDec(2, 1.5, '.'), "1.50");
    // Repeated after a call with a point, to show that the chosen separator does not stick.
    EXPECT_EQ(Dec(2, 1.5), "1,50");
}

TEST(IntToStrPad, WidthPadAndRadix) {
    struct Case {
        int value, width;
        char pad;
        int radix;
        const char* text;
    };
    // The width is a minimum, so longer numbers are kept whole. Padding goes in front of the sign,
    // giving "00-5". In radix 16 a negative value with a width appears as its 32-bit pattern,
    // "ffffffff", while width 0 gives a plain "-5".
    const Case cases[] = {
        {7, 2, '0', 10, "07"},      {123, 2, '0', 10, "123"}, {255, 4, ' ', 16, "  ff"},
        {-5, 0, '0', 16, "-5"},     {-5, 4, '0', 10, "00-5"}, {-1, 2, '0', 16, "ffffffff"},
        {5, 8, '0', 2, "00000101"}, {0, 3, '0', 10, "000"},
    };
    for (const Case& c : cases) EXPECT_EQ(Pad(c.value, c.width, c.pad, c.radix), c.text) << c.value;
}

TEST(StrToIntSimple, AtoiRules) {
    struct Case {
        const char* text;
        int value;
    };
    // Parsing stops at the first character that does not fit, so a blank between sign and digit
    // gives 0 instead of an error.
    const Case cases[] = {{"  42abc", 42}, {"abc", 0}, {"", 0},   {"-17", -17},
                          {"+8", 8},       {"\t9", 9}, {"- 3", 0}};
    for (const Case& c : cases) EXPECT_EQ(StrToIntSimple(c.text), c.value) << c.text;
}

TEST(StrToFloatComma, CommaIsTheMark) {
    struct Case {
        const char* text;
        double value;
    };
    // An empty text and a lone minus count as 0, but a lone plus throws, as does a point used as
    // the decimal mark.
    const Case cases[] = {{"1,25", 1.25}, {"", 0}, {"-", 0}, {"-3", -3}, {" 2,5 ", 2.5}, {"1,5E2", 150}};
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(StrToFloatComma(c.text), c.value) << c.text;
    for (const char* bad : {"1.25", "abc", "1,2,3", ",", "+", "1e"}) {
        EXPECT_THROW(StrToFloatComma(bad), Exception) << bad;
    }
}

TEST(ScanInt, ReadsSignAndDigits) {
    struct Case {
        const char* text;
        int value;
        size_t advance;
    };
    // A sign is consumed even when no digit follows, so a result of 0 does not mean that the
    // pointer stayed put.
    const Case cases[] = {
        {"12.05", 12, 2}, {"-7x", -7, 2}, {"x", 0, 0}, {"-x", 0, 1}, {"", 0, 0},
    };
    for (const Case& c : cases) {
        const char* p = c.text;
        EXPECT_EQ(ScanInt(&p), c.value) << c.text;
        EXPECT_EQ(p - c.text, static_cast<ptrdiff_t>(c.advance)) << c.text;
    }
    const std::string longRun = std::string(28, '0') + "12"; // 29 characters at most
    const char* p = longRun.c_str();
    // The 28 zeros and the 1 use up the limit, which leaves the 2 unread.
    EXPECT_EQ(ScanInt(&p), 1);
    EXPECT_EQ(p - longRun.c_str(), 29);
}

TEST(ScanDecimal, OneSeparatorAndItsPlaces) {
    struct Case {
        const char* text;
        char separator;
        double value;
        size_t advance;
        int decimals; // -1: not written
    };
    // A second separator ends the scan. Without a separator decimals is not written, so callers
    // must give it a start value.
    const Case cases[] = {
        {"12,345x", ',', 12.345, 6, 3}, {"1,2,3", ',', 1.2, 3, 1}, {",5", ',', 0.5, 2, 1},
        {"-,5", ',', -0.5, 3, 1},       {"+4", ',', 4, 2, -1},     {"x", ',', 0, 0, -1},
        {"3.25", '.', 3.25, 4, 2},      {"3.25", ',', 3, 1, -1},
    };
    for (const Case& c : cases) {
        const char* p = c.text;
        int decimals = -1;
        EXPECT_DOUBLE_EQ(ScanDecimal(&p, c.separator, &decimals), c.value) << c.text;
        EXPECT_EQ(p - c.text, static_cast<ptrdiff_t>(c.advance)) << c.text;
        EXPECT_EQ(decimals, c.decimals) << c.text;
    }
    const char* p = "1,5";
    EXPECT_DOUBLE_EQ(ScanDecimal(&p, ',', nullptr), 1.5);
}

TEST(ScanDecimalComma, CountsAfterTheSignAndAddsToTheCounter) {
    struct Case {
        const char* text;
        double value;
        size_t advance;
        int counted;
    };
    // Unlike ScanDecimal, this one moves past the second comma and what follows it: "1,2,3"
    // advances 5 though the value stays 1.2. The sign moves the pointer but is not counted, so
    // "-,5" advances 3 and counts 2.
    const Case cases[] = {
        {"12,5;", 12.5, 4, 4}, {"-,5", -0.5, 3, 2}, {"1,2,3x", 1.2, 5, 5}, {"x", 0, 0, 0}, {"+7", 7, 2, 1},
    };
    for (const Case& c : cases) {
        const char* p = c.text;
        // Starts at 10 to show that the count is added to the variable and does not replace it;
        // callers must initialise it.
        int consumed = 10;
        EXPECT_DOUBLE_EQ(ScanDecimalComma(&p, &consumed), c.value) << c.text;
        EXPECT_EQ(p - c.text, static_cast<ptrdiff_t>(c.advance)) << c.text;
        EXPECT_EQ(consumed, 10 + c.counted) << c.text;
    }
}

TEST(FitDecimals, Steps) {
    struct Case {
        double value, minDecimals, factor;
        double rounded;
        int result;
    };
    // With a product that is not small, the starting count is the exponent log10(factor / 0.0001)
    // rounded up: 4 for factor 1, 6 for 100, and 5 for 3. If that is not above minDecimals, the
    // value is rounded to minDecimals at once.
    const Case cases[] = {
        {5.0, 2, 0, 5.0, 2},        // no factor: nothing happens
        {5.0, 2, INFINITY, 5.0, 2}, // a factor that is not a number: nothing happens
        {0, 3, 1, 0, 3},            // zero value: nothing happens
        {0.0031, 2, 1, 0.003, 3},   // small product: places from the magnitude
        {0.0004567, 2, 1, 0.0005, 4},
        {1.23456789, 2, 1, 1.2346, 4},     // factor 1: 4 places, whole exponent
        {1.23456789, 2, 100, 1.234568, 6}, // 0.0001/100 = 1e-6
        {1.23456789, 5, 3, 1.23457, 5},    // c <= minDecimals
    };
    for (const Case& c : cases) {
        double v = c.value;
        EXPECT_EQ(FitDecimals(&v, c.minDecimals, c.factor), c.result) << c.value << " x " << c.factor;
        EXPECT_DOUBLE_EQ(v, c.rounded) << c.value << " x " << c.factor;
    }
}

TEST(FitDecimals, DescentStopsBeforeTheProductChanges) {
    // factor 3: e = log10(3e4) = 4.477, c = 5. 3 x 1,2346 = 3,70 but 3 x 1,235 = 3,71: 4 places.
    double v = 1.23456789;
    EXPECT_EQ(FitDecimals(&v, 2, 3), 4);
    EXPECT_DOUBLE_EQ(v, 1.2346);
    // 3 x 1,5 never changes: the descent ends one above minDecimals, never on it.
    v = 1.5;
    EXPECT_EQ(FitDecimals(&v, 2, 3), 3);
    EXPECT_DOUBLE_EQ(v, 1.5);
}

TEST(RoundByMode, Modes) {
    double v = -1.23456789;
    RoundByMode(&v, 1, 0, 1);
    EXPECT_DOUBLE_EQ(v, -1.2346);
    v = 1.23456789;
    // A factor of 1e-11 counts as zero, so mode 1 leaves the value alone, and the next call still
    // starts from the unrounded number.
    RoundByMode(&v, 1, 0, 1e-11);
    EXPECT_DOUBLE_EQ(v, 1.23456789);
    // Mode 2 ignores the zero factor and rounds to the given 2 places.
    RoundByMode(&v, 2, 2, 0);
    EXPECT_DOUBLE_EQ(v, 1.23);
    // Mode 3 changes nothing; rounding to the 0 places passed here would have given 1.
    RoundByMode(&v, 3, 0, 1);
    EXPECT_DOUBLE_EQ(v, 1.23);
}

TEST(DecimalsForProduct, CountsShownPlaces) {
    struct Case {
        double value, factor, rounded;
        int result;
    };
    // The result counts the places left after rounding without trailing zeros, and a whole number
    // gives -1, not 0. With factor 0 the value is not rounded, but its places are still counted.
    const Case cases[] = {
        {5.0, 1, 5.0, -1},
        {1.25, 1, 1.25, 2},
        {1.23456789, 1, 1.2346, 4},
        {2.5, 0, 2.5, 1},
    };
    for (const Case& c : cases) {
        double v = c.value;
        EXPECT_EQ(DecimalsForProduct(&v, c.factor), c.result) << c.value;
        EXPECT_DOUBLE_EQ(v, c.rounded) << c.value;
    }
}
