/*
 * Converts between calendar dates, times of day and a day count held in a double. The whole part
 * comes from integer calendar arithmetic on years that start in March, the fraction from
 * milliseconds.
 */
#include "rtl/DateTime.h"

#include <cmath>

#include "os/Clock.h"
#include "rtl/Exception.h"

namespace {

constexpr double kMsecsPerDay = 86400000.0;

// Days from 1 March of year 0 in the proleptic Gregorian calendar, shifted so that day 0 is
// 30 December 1899.
long long DaysFromCivil(long long y, int m, int d) {
    // January and February count as the last months of the year before, which puts the leap day at
    // the very end.
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yoe = y - era * 400;
    const long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // The first constant makes 1 January 1970 day 0, and the second moves it to day 25569.
    return era * 146097 + doe - 719468 + 25569;
}

void CivilFromDays(long long z, int& year, int& month, int& day) {
    z += 719468 - 25569;
    // The adjustment rounds the division down for days before the first era, so doe stays between
    // 0 and 146096.
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const long long doe = z - era * 146097;
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yoe + era * 400 + (month <= 2));
}

bool IsLeap(int y) {
    return y % 4 == 0 && (y % 100 != 0 || y % 400 == 0);
}

} // namespace

TDateTime EncodeDate(int year, int month, int day) {
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month is checked before it indexes the table. 29 February passes for 2000 but not for
    // 1900.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
        day > kDays[month - 1] + (month == 2 && IsLeap(year)))
        throw Exception("Invalid argument to date encode");
    return static_cast<double>(DaysFromCivil(year, month, day));
}

TDateTime EncodeTime(int hour, int minute, int second, int millisecond) {
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
        millisecond > 999)
        throw Exception("Invalid argument to time encode");
    return (((hour * 60.0 + minute) * 60.0 + second) * 1000.0 + millisecond) / kMsecsPerDay;
}

void DecodeDate(TDateTime t, int& year, int& month, int& day) {
    CivilFromDays(static_cast<long long>(std::trunc(t)), year, month, day);
}

void DecodeTime(TDateTime t, int& hour, int& minute, int& second, int& millisecond) {
    // The fraction counts forward from midnight even in negative values: -1.25 is 06:00 on 29
    // December 1899.
    double frac = std::fabs(t - std::trunc(t));
    long long ms = std::llround(frac * kMsecsPerDay);
    // Rounding can reach a full day, which would give hour 24, and DecodeDate would not move on to
    // the next date.
    if (ms >= static_cast<long long>(kMsecsPerDay)) ms = static_cast<long long>(kMsecsPerDay) - 1;
    hour = static_cast<int>(ms / 3600000);
    minute = static_cast<int>(ms / 60000 % 60);
    second = static_cast<int>(ms / 1000 % 60);
    millisecond = static_cast<int>(ms % 1000);
}

TDateTime Now() {
    // The clock is read once, so date and time belong to the same moment even around midnight.
    os::LocalTime t = os::LocalNow();
    return EncodeDate(t.Year, t.Month, t.Day) + EncodeTime(t.Hour, t.Minute, t.Second, t.Millisecond);
}
