#pragma once

// TDateTime: days since 30 December 1899 as a double, the fraction being the time of day.
using TDateTime = double;

// Raise Exception for a date or time that does not exist.
TDateTime EncodeDate(int year, int month, int day);
TDateTime EncodeTime(int hour, int minute, int second, int millisecond);
void DecodeDate(TDateTime t, int& year, int& month, int& day);
// The time of day rounded to the millisecond, at most 23:59:59.999.
void DecodeTime(TDateTime t, int& hour, int& minute, int& second, int& millisecond);

// The current local date and time.
TDateTime Now();
