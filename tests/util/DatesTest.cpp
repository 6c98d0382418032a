/*
 * Checks how dates and times pack into 16-bit words, how they turn into text and back, and where
 * the layout loses information. A date is day + month * 32 + year code * 512, and the first tables
 * write out such sums, so a changed layout shows as a wrong number. PackDate then supplies the
 * expected values of the parsing and clock tests, which therefore rest on the tests that pin its
 * results. The last test compares the stamps of the current time with os::LocalNow.
 */
#include <gtest/gtest.h>

#include <string>

#include "os/Clock.h"
#include "rtl/Exception.h"
#include "util/Dates.h"

namespace {

// The string starts as "old" so that a conversion which writes nothing is noticed; packed 0 must
// clear it to an empty text.
std::string Shown(uint16_t packed) {
    std::string t = "old";
    PackedDateToStr(packed, &t);
    return t;
}

} // namespace

TEST(PackedDate, PacksAndShows) {
    struct Case {
        int day, month, year;
        uint16_t packed;
        const char* text;
    };
    // The year code is year - 1900 for 1999 and earlier, year - 2000 after that: 31 + 12 * 32 + 99
    // * 512 = 51103. Reading back, code 50 becomes 2050 while 51 is added to 1900, which is why
    // 127 shows as 2027.
    const Case cases[] = {
        {5, 3, 2024, 12389, "05.03.2024"},
        {31, 12, 1999, 51103, "31.12.1999"},
        {1, 1, 2000, 1 + 32, "01.01.2000"},
        {31, 12, 2050, 31 + 384 + 50 * 512, "31.12.2050"},
        {1, 1, 1951, 1 + 32 + 51 * 512, "01.01.1951"},
        {15, 6, 1950, 15 + 192 + 50 * 512, "15.06.2050"}, // 1950 packs to code 50: reads as 2050
        {15, 6, 2051, 15 + 192 + 51 * 512, "15.06.1951"}, // 2051 packs to code 51: reads as 1951
        {1, 1, 2127, 1 + 32 + 127 * 512, "01.01.2027"},   // code 127 reads back as 2027
    };
    for (const Case& c : cases) {
        const uint16_t packed = PackDate(c.day, c.month, c.year);
        EXPECT_EQ(packed, c.packed) << c.text;
        EXPECT_EQ(Shown(packed), c.text);
    }
    EXPECT_EQ(Shown(0), "");
}

// The fields are added without masking, so callers must check ranges first. Day 32 of month 1 and
// day 0 of month 2 both add up to 64.
TEST(PackedDate, NothingIsValidated) {
    EXPECT_EQ(PackDate(32, 1, 2000), PackDate(0, 2, 2000)) << "a day above 31 carries into the month";
    EXPECT_EQ(PackDate(1, 16, 2000), PackDate(1, 0, 2001)) << "a month above 15 carries into the year";
    EXPECT_EQ(PackDate(1, 1, 2128), PackDate(1, 1, 2000)) << "code 128 wraps";
    // Modulo 65536 the largest int is -1, so the sum is -1 - 32 - 1900 * 512 = -972833, and adding
    // 15 * 65536 gives 10207.
    EXPECT_EQ(PackDate(2147483647, 2147483647, -2147483647 - 1), 10207) << "the low 16 bits of any input";
    // The hour is also -1 modulo 65536, and -1 * 2048 leaves 0xF800.
    EXPECT_EQ(PackTime(2147483647, 0, 0), 0xF800);
    int day, month, year;
    UnpackDate(PackDate(7, 11, 2023), &day, &month, &year);
    EXPECT_EQ(day, 7);
    EXPECT_EQ(month, 11);
    EXPECT_EQ(year, 2023);
}

// Day, month and year are taken from offsets 0, 3 and 6, so one-digit parts must be padded, as in
// " 7. 1.1999". A short text or a letter inside a number throws.
TEST(StrToPackedDate, FixedPositions) {
    EXPECT_EQ(StrToPackedDate("07.11.2023"), PackDate(7, 11, 2023));
    EXPECT_EQ(StrToPackedDate("07/11/2023"), PackDate(7, 11, 2023)) << "separators are not looked at";
    EXPECT_EQ(StrToPackedDate(" 7. 1.1999"), PackDate(7, 1, 1999));
    for (const char* bad : {"xx.11.2023", "07.11", "", "07.11.20a3"}) {
        EXPECT_THROW(StrToPackedDate(bad), Exception) << bad;
    }
}

TEST(ParseDateText, ValidAndInvalidDates) {
    struct Case {
        const char* text;
        bool defaultEmpty;
        bool invalid;
        uint16_t packed;
    };
    // ParseDateText returns true for an invalid date, the reverse of what a caller may expect.
    // With defaultEmpty a zero day and month become 1, and a two-digit year 24 is read as 2024.
    const Case cases[] = {
        {"29.02.2024", false, false, PackDate(29, 2, 2024)},
        {"29.02.2023", false, true, 0},
        {"31.04.2024", false, true, 0},
        {"1.13.2024", false, true, 0},
        {"1.2.24", false, false, PackDate(1, 2, 2024)},
        {"29.02.2100", false, false, PackDate(29, 2, 2100)}, // every fourth year is a leap year
        {"00.00.2000", true, false, PackDate(1, 1, 2000)},
        {"00.00.2000", false, true, 0},
        {"0.1.2024", false, true, 0},
        {"1-2-2024", false, true, 0},
        {"1.2", false, true, 0},
        {"", false, true, 0},
        {"31.12.1999", false, false, 51103},
    };
    for (const Case& c : cases) {
        int day = -1, month = -1, year = -1;
        uint16_t packed = 0;
        EXPECT_EQ(ParseDateText(c.text, &day, &month, c.defaultEmpty, &packed, &year), c.invalid) << c.text;
        EXPECT_EQ(packed, c.packed) << c.text;
    }
    int day = -1, month = -1, year = -1;
    // A nonzero start value shows that a failed parse leaves packed alone; the table above starts
    // from 0 and could not tell that from a written 0.
    uint16_t packed = 7;
    EXPECT_TRUE(ParseDateText("31.04.2024", &day, &month, false, &packed, &year));
    EXPECT_EQ(day, 31);
    EXPECT_EQ(month, 4);
    EXPECT_EQ(year, 2024) << "what was scanned stays";
    EXPECT_EQ(packed, 7) << "packed is not written on failure";
}

TEST(PackedTime, FatLayout) {
    // Seconds are stored in steps of two, so 59 becomes 29 and an odd second is lost.
    EXPECT_EQ(PackTime(9, 7, 59), 9 * 2048 + 7 * 32 + 29);
    EXPECT_EQ(PackTime(23, 59, 58), 0xBF7D);
}

TEST(DateTimeToStrPad, DateAndMinutes) {
    // The 42 seconds are there to show that the text drops them and does not round up to 09:08.
    const TDateTime t = EncodeDate(2024, 3, 5) + EncodeTime(9, 7, 42, 0);
    std::string text;
    DateTimeToStrPad(false, &text, t);
    EXPECT_EQ(text, "05.03.2024 09:07");
    DateTimeToStrPad(true, &text, t);
    EXPECT_EQ(text, "05.03.2024");
}

TEST(NowStamps, AgreeWithTheClock) {
    // Read the clock around the stamps; retry when the minute turned in between.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const os::LocalTime before = os::LocalNow();
        const uint16_t today = TodayPacked();
        uint16_t date = 0, time = 0;
        NowPackedDateTime(&date, &time);
        const uint32_t both = NowPackedDateTime32();
        std::string text;
        NowToStr(false, &text);
        const os::LocalTime after = os::LocalNow();
        // The values below are compared with the clock read before the stamps, which is only fair
        // if the minute was the same afterwards.
        if (before.Minute != after.Minute || before.Hour != after.Hour) continue;
        const uint16_t expectedDate = PackDate(before.Day, before.Month, before.Year);
        EXPECT_EQ(today, expectedDate);
        EXPECT_EQ(date, expectedDate);
        EXPECT_EQ(both >> 16, expectedDate);
        // Shifting by 5 removes the two-second field, since the seconds may move on between the
        // two readings.
        EXPECT_EQ(time >> 5, PackTime(before.Hour, before.Minute, 0) >> 5);
        std::string expected;
        DateTimeToStrPad(false, &expected,
                         EncodeDate(before.Year, before.Month, before.Day) +
                             EncodeTime(before.Hour, before.Minute, 0, 0));
        EXPECT_EQ(text, expected);
        return;
    }
    FAIL() << "the clock moved on three times";
}
