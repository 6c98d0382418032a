/*
 * Checks that dates are day counts from 30 December 1899, that times are fractions of a day, and
 * that decoding restores the encoded parts.
 */
#include <gtest/gtest.h>

#include "rtl/DateTime.h"
#include "rtl/Exception.h"

TEST(DateTime, EncodesDaysSince1899) {
    EXPECT_EQ(EncodeDate(1899, 12, 30), 0);
    EXPECT_EQ(EncodeDate(1900, 1, 1), 2);
    EXPECT_EQ(EncodeDate(2000, 1, 1), 36526);
    EXPECT_EQ(EncodeDate(2024, 3, 5), 45356);
    EXPECT_DOUBLE_EQ(EncodeTime(12, 0, 0, 0), 0.5);
    EXPECT_THROW(EncodeDate(2023, 2, 29), Exception);
    EXPECT_THROW(EncodeDate(2024, 13, 1), Exception);
    EXPECT_THROW(EncodeTime(24, 0, 0, 0), Exception);
}

TEST(DateTime, DecodesRoundTrip) {
    struct Case {
        int y, m, d, h, n, s, ms;
    };
    // 23:59:59.999 lies one millisecond below the next day, where careless rounding would spill
    // over. The year 2100 is no leap year, so 1 March directly follows 28 February.
    const Case cases[] = {
        {2024, 2, 29, 23, 59, 59, 999},
        {1899, 12, 30, 0, 0, 0, 0},
        {1951, 1, 1, 9, 7, 5, 1},
        {2100, 3, 1, 12, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // Date and time are added into one value, so each decoder has to ignore the other's part.
        const TDateTime t = EncodeDate(c.y, c.m, c.d) + EncodeTime(c.h, c.n, c.s, c.ms);
        int y, m, d, h, n, s, ms;
        DecodeDate(t, y, m, d);
        DecodeTime(t, h, n, s, ms);
        EXPECT_EQ(y, c.y);
        EXPECT_EQ(m, c.m);
        EXPECT_EQ(d, c.d);
        EXPECT_EQ(h, c.h);
        EXPECT_EQ(n, c.n);
        EXPECT_EQ(s, c.s);
        EXPECT_EQ(ms, c.ms);
    }
}
