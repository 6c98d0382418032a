/*
 * Converts dates and times between numbers, dotted day.month.year text and 16-bit packed values. A
 * packed date holds the day in bits 0 to 4, the month in bits 5 to 8 and a two-digit year code
 * above them; a packed time holds hours, minutes and half seconds. Text is read either by fixed
 * positions without checks or by a scanning parser that validates, and the current moment is
 * packed from a single clock reading.
 */
#include "util/Dates.h"

#include "os/Clock.h"
#include "rtl/Convert.h"
#include "util/NumberText.h"

namespace {

// Year codes below this unpack to 20xx, the others to 19xx, so the years 1951 to 2050 survive
// packing and unpacking.
constexpr int kCenturyPivot = 51;

std::string Pad(int value, int width) {
    std::string t;
    IntToStrPad(value, width, '0', &t, 10);
    return t;
}

// The month must already be 1 to 12, as it indexes the table.
int DaysInMonth(int month, int year) {
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && year % 4 == 0 ? 29 : kDays[month - 1];
}

uint32_t PackedNow(const os::LocalTime& t) {
    return (uint32_t{PackDate(t.Day, t.Month, t.Year)} << 16) | PackTime(t.Hour, t.Minute, t.Second);
}

} // namespace

uint16_t PackDate(int day, int month, int year) {
    // Wrapping unsigned arithmetic: any input gives its 16 low bits, as documented.
    const uint32_t code = static_cast<uint32_t>(year) - (year < 2000 ? 1900u : 2000u);
    // 15.03.2024 gives 15 + 3 * 32 + 24 * 512 = 12399.
    return static_cast<uint16_t>(static_cast<uint32_t>(day) + static_cast<uint32_t>(month) * 32u +
                                 code * 512u);
}

void UnpackDate(uint16_t packed, int* day, int* month, int* year) {
    const int code = packed >> 9;
    *day = packed & 0x1F;
    *month = (packed >> 5) & 0x0F;
    *year = code < kCenturyPivot ? 2000 + code : 1900 + code;
}

void PackedDateToStr(uint16_t packed, std::string* result) {
    // Zero stands for no date and becomes empty text.
    if (packed == 0) {
        result->clear();
        return;
    }
    int day, month, year;
    UnpackDate(packed, &day, &month, &year);
    *result = Pad(day, 2) + "." + Pad(month, 2) + "." + Pad(year, 4);
}

uint16_t StrToPackedDate(const std::string& text) {
    auto part = [&](size_t from, size_t count) {
        // substr throws when it starts past the end, so a part missing from short text is passed
        // on as an empty string.
        return StrToInt(from < text.size() ? text.substr(from, count) : std::string());
    };
    const int day = part(0, 2);
    const int month = part(3, 2);
    const int year = part(6, 4);
    return PackDate(day, month, year);
}

// Returns true on failure and false on success. A failure leaves packed untouched, but day, month
// and year may already be overwritten.
bool ParseDateText(const std::string& text, int* day, int* month, bool defaultEmpty, uint16_t* packed,
                   int* year) {
    const std::string source = defaultEmpty && text == "00.00.2000" ? "01.01.2000" : text;
    const char* p = source.c_str();
    *day = ScanInt(&p);
    if (*p++ != '.') return true;
    *month = ScanInt(&p);
    if (*month < 1 || *month > 12) return true;
    if (*p++ != '.') return true;
    *year = ScanInt(&p);
    if (*year < 100) *year += 2000;
    if (*day < 1 || *day > DaysInMonth(*month, *year)) return true;
    if (packed) *packed = PackDate(*day, *month, *year);
    return false;
}

// Seconds lose their lowest bit: 13:45:30 gives 13 * 2048 + 45 * 32 + 15 = 28079, and so does
// 13:45:31.
uint16_t PackTime(int hour, int minute, int second) {
    return static_cast<uint16_t>(static_cast<uint32_t>(hour) * 2048u + static_cast<uint32_t>(minute) * 32u +
                                 static_cast<uint32_t>(second / 2));
}

void DateTimeToStrPad(bool dateOnly, std::string* result, TDateTime t) {
    int year, month, day, hour, minute, second, ms;
    DecodeDate(t, year, month, day);
    *result = Pad(day, 2) + "." + Pad(month, 2) + "." + Pad(year, 4);
    if (dateOnly) return;
    DecodeTime(t, hour, minute, second, ms);
    *result += ' ';
    *result += Pad(hour, 2);
    *result += ':';
    *result += Pad(minute, 2);
}

void NowToStr(bool dateOnly, std::string* result) {
    DateTimeToStrPad(dateOnly, result, Now());
}

uint16_t TodayPacked() {
    return static_cast<uint16_t>(NowPackedDateTime32() >> 16);
}

void NowPackedDateTime(uint16_t* date, uint16_t* time) {
    // Both halves come from one reading, so a midnight between them cannot pair the old date with
    // the new time.
    const uint32_t both = NowPackedDateTime32();
    *date = static_cast<uint16_t>(both >> 16);
    *time = static_cast<uint16_t>(both);
}

uint32_t NowPackedDateTime32() {
    return PackedNow(os::LocalNow());
}
