/*
 * Checks the variants built around writing a number with a decimal comma: fitting it to a width,
 * marking or blanking zero, using a point, and aligning in pixels. Function pointers in the tables
 * let variants with the same signature share one loop. The last test covers a choice of places
 * that may round the caller's value.
 */
#include <gtest/gtest.h>

#include <string>

#include "util/NumberFormats.h"

namespace {

// Made a string so that it can be compared with, and joined to, the produced texts.
const std::string kMark(1, kZeroMark);

} // namespace

TEST(FloatToStrDecVariants, WidthFitting) {
    struct Case {
        void (*format)(int, std::string*, double, int);
        int decimals;
        double value;
        int width;
        const char* text;
    };
    // The comma comes on top of the width: width 4 gives "1,235" and "123,5", four digits each.
    // Places are given up by rounding, but the whole part is never cut, so 12345 stays complete in
    // a width of 3.
    const Case cases[] = {
        {FloatToStrDecCut, 2, 12.345, 10, "12,35"},   // fits
        {FloatToStrDecCut, 4, 12.34567, 5, "12,346"}, // 5 - 2 places, at most
        {FloatToStrDecCut, 2, 12345.678, 3, "12346"}, // never more places than before
        {FloatToStrDecFit, -4, 1.23456, 4, "1,235"},  // room 5: one place shed
        {FloatToStrDecFit, -4, 1.2, 4, "1,2"},
        {FloatToStrDecFit, 2, 123.456, 4, "123,5"},  // positive places shrink too
        {FloatToStrDecFit, -2, 12345.6, 4, "12346"}, // the whole part fills the width
        {FloatToStrDecFit, 0, 12345.0, 3, "12345"},
        {FloatToStrDecFitMark, -2, 1.5, 4, "1,5"},
        {FloatToStrDecFitMark, -2, 0, 4, kMark.c_str()},
    };
    for (const Case& c : cases) {
        std::string t;
        c.format(c.decimals, &t, c.value, c.width);
        EXPECT_EQ(t, c.text) << c.value << " in " << c.width;
    }
}

TEST(FloatToStrDecVariants, ZeroMarksAndPoint) {
    struct Case {
        void (*format)(int, std::string*, double);
        int decimals;
        double value;
        std::string text;
    };
    // The variants differ in when they test for zero. 0.004 at 2 places is a zero for the first,
    // which looks at the rounded value, but not for FloatToStrDecOrMark, which looks at the value
    // itself and lets only tiny ones such as 1e-11 count.
    const Case cases[] = {
        {FloatToStrDecZeroMark, 2, 0.004, kMark}, // zero once rounded
        {FloatToStrDecZeroMark, 3, 0.004, "0,004"},
        {FloatToStrDecOrMark, 2, 0.004, "0,00"}, // the value itself is not zero
        {FloatToStrDecOrMark, 2, 1e-11, kMark},
        {FloatToStrDecOrEmpty, 2, -1e-11, ""},
        {FloatToStrDecOrEmpty, -2, 2.5, "2,5"},
        {FloatToStrDecPoint, 2, 1234.5, "1234.50"},
        {FloatToStrDecPoint, -2, 7.25, "7.25"},
    };
    for (const Case& c : cases) {
        std::string t;
        c.format(c.decimals, &t, c.value);
        EXPECT_EQ(t, c.text) << c.value;
    }
}

TEST(FloatToStrDecVariants, AlignsInPixels) {
    // 6 pixels a character.
    const TextWidthFn width = [](const std::string& s) { return static_cast<int>(s.size()) * 6; };
    std::string t;
    FloatToStrDecAlignPx(2, &t, 1.5, 40, width); // "1,50" is 24: (40 - 24 - 1) / 6 = 2 blanks
    EXPECT_EQ(t, "  1,50");
    // Here (25 - 24 - 1) / 6 = 0, so no blank is added.
    FloatToStrDecAlignPx(2, &t, 1.5, 25, width);
    EXPECT_EQ(t, "1,50");
    // The padding is limited: 1000 pixels would have room for 162 blanks, but 21 are added.
    FloatToStrDecAlignPx(2, &t, 1.5, 1000, width);
    EXPECT_EQ(t, std::string(21, ' ') + "1,50");
    FloatToStrDecAlignPxMark(2, &t, 0.001, 20, width);
    EXPECT_EQ(t, "  " + kMark);
}

TEST(DecimalsForProductMin2, AtLeastTwoPlaces) {
    double v = 5.0;
    // A value without decimals still reports 2 places, where DecimalsForProduct reports -1.
    EXPECT_EQ(DecimalsForProductMin2(&v, -1), 2);
    EXPECT_DOUBLE_EQ(v, 5.0);
    v = 1.23456789;
    // The sign of the factor does not matter: -1 leads to 4 places, and v is rounded through the
    // pointer to match.
    EXPECT_EQ(DecimalsForProductMin2(&v, -1), 4);
    EXPECT_DOUBLE_EQ(v, 1.2346);
    v = 1.23456789;
    EXPECT_EQ(DecimalsForProductMin2(&v, 0), 2) << "no factor: FloatToStrDec(2) shows 1,23";
    EXPECT_DOUBLE_EQ(v, 1.23456789) << "and the value is left as it was";
}
