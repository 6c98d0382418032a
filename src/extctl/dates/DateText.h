#pragma once

#include <cstdint>
#include <string>

#include "rtl/DateTime.h"

// Calendar arithmetic and the text forms of the date controls (the month page and the date combo).

// The years the date controls show and accept.
constexpr int MinShownYear = 1900;
constexpr int MaxShownYear = 2222;

int DaysInMonth(int Year, int Month);
// The weekday of a date, Monday = 1 ... Sunday = 7.
int WeekdayMondayFirst(TDateTime Date);
// The date Months months later (earlier when negative), its day clipped to the target month's
// length; the time of day is kept.
TDateTime IncMonth(TDateTime Date, int Months);
// "dd.mm.yyyy".
std::string DateToDmy(TDateTime Date);
// Two digits at least: 1 gives "01", 12 gives "12".
std::string IntToStr2(int N);
// A number field of a text: leading blanks and a sign allowed, then digits to the end; anything else
// (a trailing blank too) gives Default.
int FieldToInt(const std::string& Text, int Default);

// A date read from the date combo's edit ("dd.mm.yyyy" by position, separators not looked at): its
// fields clamped into range, and whether any of them had to be clamped.
struct TEditDate {
    int Year = MinShownYear;
    int Month = 1;
    int Day = 1;
    bool Bad = false;
};
TEditDate ParseEditDate(const std::string& EditText);

// The month a month page shows for a wanted year, month and day: the year clamped to the shown years,
// the month to 1-12 and the day to the month's length.
struct TShownMonth {
    int Year;
    int Month;
    int Day;
};
TShownMonth ClampShownMonth(int Year, int Month, int Day);

// The date packed into 16 bits (day + month * 32 + year code * 512).
uint16_t PackedDateOf(TDateTime Date);
