/*
 * Checks the date helpers: month lengths, weekdays, month steps, dates as text and back, and the
 * packed 16-bit form. The cases are mostly tables run in a loop. Dates are serial day numbers
 * counted from 30.12.1899, with the time of day as the fraction. The limits 1900 to 2222 hold for
 * edited and shown dates, not for date arithmetic, which may step back into 1899.
 */
#include <gtest/gtest.h>

#include <string>

#include "extctl/dates/DateText.h"

TEST(DateText, MonthLengthsAndLeapYears) {
    struct Case {
        int year, month, days;
    };
    // Century years need the full leap rule: 1900 divides by 100 but not by 400 and gets 28 days,
    // while 2000 gets 29.
    const Case cases[] = {{2024, 1, 31}, {2024, 2, 29}, {2023, 2, 28},  {1900, 2, 28},
                          {2000, 2, 29}, {2024, 4, 30}, {2024, 12, 31}, {2222, 2, 28}};
    for (const Case& c : cases) EXPECT_EQ(c.days, DaysInMonth(c.year, c.month)) << c.year << "-" << c.month;
}

TEST(DateText, WeekdaysCountFromMonday) {
    struct Case {
        int year, month, day, weekday;
    };
    // 24.12.1899 is serial -6, and six days before a Saturday is a Sunday, 7. A C++ remainder of a
    // negative number is not positive, so this row guards the wrap into 1..7.
    const Case cases[] = {
        {1899, 12, 30, 6}, // day 0 of the calendar: a Saturday
        {1900, 1, 1, 1},   {2024, 3, 5, 2}, {2024, 9, 1, 7},
        {2015, 2, 1, 7},   {2021, 2, 1, 1}, // a February of 28 days from a Monday: exactly four weeks
        {1899, 12, 24, 7},                  // before day 0
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.weekday, WeekdayMondayFirst(EncodeDate(c.year, c.month, c.day)))
            << c.year << "-" << c.month << "-" << c.day;
}

TEST(DateText, AMonthStepClipsTheDayAndKeepsTheTime) {
    struct Case {
        int year, month, day, step;
        std::string shown;
    };
    // 31.01.2024 plus one month must stop at 29.02.2024 and not spill over into March.
    const Case cases[] = {
        {2024, 1, 31, 1, "29.02.2024"},  {2023, 1, 31, 1, "28.02.2023"}, {2024, 3, 31, -1, "29.02.2024"},
        {2024, 12, 15, 1, "15.01.2025"}, {1900, 1, 1, -1, "01.12.1899"}, {2024, 5, 31, 12, "31.05.2025"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.shown, DateToDmy(IncMonth(EncodeDate(c.year, c.month, c.day), c.step))) << c.shown;
    const TDateTime noon = EncodeDate(2024, 1, 31) + 0.5;
    EXPECT_DOUBLE_EQ(EncodeDate(2024, 2, 29) + 0.5, IncMonth(noon, 1));
}

TEST(DateText, DatesAndNumbersAsText) {
    EXPECT_EQ("30.12.1899", DateToDmy(0));
    EXPECT_EQ("05.03.2024", DateToDmy(EncodeDate(2024, 3, 5) + 0.75));
    EXPECT_EQ("31.12.2222", DateToDmy(EncodeDate(2222, 12, 31)));
    EXPECT_EQ("01", IntToStr2(1));
    EXPECT_EQ("12", IntToStr2(12));
    EXPECT_EQ("123", IntToStr2(123));
}

TEST(DateText, NumberFieldsTakeLeadingBlanksOnly) {
    // A trailing blank or letter spoils the whole number instead of ending it: "5 " and "2a" both
    // give 0.
    const std::pair<const char*, int> cases[] = {{"05", 5},  {" 5", 5},      {"5 ", 0}, {"  ", 0}, {"", 0},
                                                 {"-3", -3}, {"2024", 2024}, {"2a", 0}, {"+7", 7}};
    for (const auto& [text, value] : cases) EXPECT_EQ(value, FieldToInt(text, 0)) << '"' << text << '"';
}

TEST(DateText, TheEditTextIsReadByPositionAndClamped) {
    struct Case {
        std::string text;
        bool bad;
        int year, month, day;
    };
    // The day's limit comes from the year and month after their own clamping, so 31.02.2024
    // becomes 29.02.2024, marked bad.
    const Case cases[] = {
        {"05.03.2024", false, 2024, 3, 5}, {"29.02.2024", false, 2024, 2, 29},
        {"29.02.2023", true, 2023, 2, 28}, {"31.02.2024", true, 2024, 2, 29},
        {"01.01.1899", true, 1900, 1, 1},  {"01.01.2223", true, 2222, 1, 1},
        {"01.01.1900", false, 1900, 1, 1}, {"31.12.2222", false, 2222, 12, 31},
        {"  .  .    ", true, 1900, 1, 1},                                    // the blank mask: year 0
        {" 5.03.2024", false, 2024, 3, 5}, {"5 .03.2024", true, 2024, 3, 1}, // a digit then a blank reads 0
        {"05.13.2024", true, 2024, 12, 5}, {"", true, 1900, 1, 1},
    };
    for (const Case& c : cases) {
        const TEditDate d = ParseEditDate(c.text);
        EXPECT_EQ(c.bad, d.Bad) << c.text;
        EXPECT_EQ(c.year, d.Year) << c.text;
        EXPECT_EQ(c.month, d.Month) << c.text;
        EXPECT_EQ(c.day, d.Day) << c.text;
    }
}

TEST(DateText, TheShownMonthStaysInRange) {
    const TShownMonth low = ClampShownMonth(1899, 12, 31);
    EXPECT_EQ(1900, low.Year);
    EXPECT_EQ(12, low.Month);
    EXPECT_EQ(31, low.Day);
    const TShownMonth high = ClampShownMonth(2223, 0, 40);
    EXPECT_EQ(2222, high.Year);
    EXPECT_EQ(1, high.Month);
    EXPECT_EQ(31, high.Day);
    EXPECT_EQ(28, ClampShownMonth(2023, 2, 31).Day);
    EXPECT_EQ(1, ClampShownMonth(2023, 2, -5).Day);
}

// The day takes the low five bits, the month the next four, the year the rest. For 2128 the year
// part is 128 * 512 = 65536, which falls off the 16-bit word and leaves 33.
TEST(DateText, PackedDatesHaveSevenYearBits) {
    EXPECT_EQ(24 * 512 + 3 * 32 + 5, PackedDateOf(EncodeDate(2024, 3, 5)));
    EXPECT_EQ(99 * 512 + 12 * 32 + 31, PackedDateOf(EncodeDate(1999, 12, 31)));
    EXPECT_EQ((128 * 512 + 1 * 32 + 1) & 0xFFFF, PackedDateOf(EncodeDate(2128, 1, 1)));
}
