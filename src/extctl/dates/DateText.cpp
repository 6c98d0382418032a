/*
 * Converts, moves and limits dates held as day counts, whose whole part is the day and whose
 * fraction is the time. Wherever a year, month and day are put together, the day is cut to the
 * length DaysInMonth gives.
 */
#include "extctl/dates/DateText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "util/Dates.h"

namespace {

bool IsLeapYear(int Year) {
    return Year % 4 == 0 && (Year % 100 != 0 || Year % 400 == 0);
}

} // namespace

// Month has to be 1 to 12, since it indexes the table.
int DaysInMonth(int Year, int Month) {
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return kDays[Month - 1] + (Month == 2 && IsLeapYear(Year) ? 1 : 0);
}

int WeekdayMondayFirst(TDateTime Date) {
    // Day 0, 30 December 1899, was a Saturday.
    const auto days = static_cast<long long>(std::floor(Date));
    // Day 0 gives 5 + 1 = 6, Saturday; the second remainder keeps earlier days from going
    // negative.
    return static_cast<int>(((days + 5) % 7 + 7) % 7) + 1;
}

TDateTime IncMonth(TDateTime Date, int Months) {
    int year, month, day;
    DecodeDate(Date, year, month, day);
    // Counting in months carries over year ends: January 2023 plus 1 is 24277, which is year 2023
    // and month 2, so 31 January becomes 28 February.
    const int index = year * 12 + (month - 1) + Months;
    year = index / 12;
    month = index % 12 + 1;
    day = std::min(day, DaysInMonth(year, month));
    const double time = std::fabs(Date - std::trunc(Date));
    const TDateTime moved = EncodeDate(year, month, day);
    // Before day 0 the fraction counts away from zero: -1.25 is day -1 at 06:00.
    return moved >= 0 ? moved + time : moved - time;
}

std::string DateToDmy(TDateTime Date) {
    int year, month, day;
    DecodeDate(Date, year, month, day);
    char text[32];
    std::snprintf(text, sizeof text, "%02d.%02d.%04d", day, month, year);
    return text;
}

std::string IntToStr2(int N) {
    char text[16];
    std::snprintf(text, sizeof text, "%.2d", N);
    return text;
}

int FieldToInt(const std::string& Text, int Default) {
    size_t i = Text.find_first_not_of(' ');
    if (i == std::string::npos) return Default;
    bool negative = false;
    if (Text[i] == '-' || Text[i] == '+') negative = Text[i++] == '-';
    if (i == Text.size()) return Default;
    long long value = 0;
    for (; i < Text.size(); ++i) {
        if (Text[i] < '0' || Text[i] > '9') return Default;
        value = value * 10 + (Text[i] - '0');
        // Checked after each digit, so a long number cannot overflow value.
        if (value > 2147483647) return Default;
    }
    return static_cast<int>(negative ? -value : value);
}

TEditDate ParseEditDate(const std::string& EditText) {
    auto field = [&EditText](size_t from, size_t count) {
        return from < EditText.size() ? FieldToInt(EditText.substr(from, count), 0) : 0;
    };
    TEditDate d;
    auto clamp = [&d](int value, int low, int high) {
        if (value < low || value > high) d.Bad = true;
        return std::clamp(value, low, high);
    };
    // Year and month come first because they set the last valid day: 31.02.2023 becomes the 28th
    // with Bad set. A missing day or month reads as 0 and becomes 1, also with Bad set.
    d.Year = clamp(field(6, 4), MinShownYear, MaxShownYear);
    d.Month = clamp(field(3, 2), 1, 12);
    d.Day = clamp(field(0, 2), 1, DaysInMonth(d.Year, d.Month));
    return d;
}

TShownMonth ClampShownMonth(int Year, int Month, int Day) {
    TShownMonth m;
    m.Year = std::clamp(Year, MinShownYear, MaxShownYear);
    m.Month = std::clamp(Month, 1, 12);
    m.Day = std::clamp(Day, 1, DaysInMonth(m.Year, m.Month));
    return m;
}

uint16_t PackedDateOf(TDateTime Date) {
    int year, month, day;
    DecodeDate(Date, year, month, day);
    return PackDate(day, month, year);
}
