#pragma once

#include <cstdint>
#include <string>

#include "rtl/DateTime.h"

// Calendar dates packed into 16 bits: day in bits 0-4, month in bits 5-8, year code in bits 9-15
// (1951-1999 as year - 1900, 2000-2050 as year - 2000; codes below 51 read as 2000 + code). 0 is
// no date. Shown as dd.mm.yyyy.

// day + month * 32 + code * 512, truncated to 16 bits; nothing is validated.
uint16_t PackDate(int day, int month, int year);
void UnpackDate(uint16_t packed, int* day, int* month, int* year);
// dd.mm.yyyy, or "" for 0.
void PackedDateToStr(uint16_t packed, std::string* result);
// Characters 1-2, 4-5 and 7-10 as numbers; raises Exception when one is not a number.
uint16_t StrToPackedDate(const std::string& text);
// True when the text is NOT a valid d.m.y date (a year below 100 is 2000 + year; February has 29
// days in years divisible by 4). On success *packed receives the date. With defaultEmpty the empty
// mask "00.00.2000" reads as "01.01.2000".
bool ParseDateText(const std::string& text, int* day, int* month, bool defaultEmpty, uint16_t* packed,
                   int* year);

// hour * 2048 + minute * 32 + second / 2.
uint16_t PackTime(int hour, int minute, int second);

// dd.mm.yyyy and, unless dateOnly, " hh:mm".
void DateTimeToStrPad(bool dateOnly, std::string* result, TDateTime t);
void NowToStr(bool dateOnly, std::string* result);
uint16_t TodayPacked();
void NowPackedDateTime(uint16_t* date, uint16_t* time);
// The packed date in the upper 16 bits, the packed time in the lower.
uint32_t NowPackedDateTime32();
