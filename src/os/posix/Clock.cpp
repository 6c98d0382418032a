/*
 * Takes one reading of the real-time clock and splits it into local calendar fields.
 */
#include "os/Clock.h"

#include <ctime>

namespace os {

LocalTime LocalNow() {
    timespec ts{};
    ::clock_gettime(CLOCK_REALTIME, &ts);
    tm parts{};
    ::localtime_r(&ts.tv_sec, &parts);
    LocalTime t;
    // tm counts years from 1900 and months from 0: 124 and 0 become 2024 and 1.
    t.Year = parts.tm_year + 1900;
    t.Month = parts.tm_mon + 1;
    t.Day = parts.tm_mday;
    t.Hour = parts.tm_hour;
    t.Minute = parts.tm_min;
    t.Second = parts.tm_sec;
    t.Millisecond = static_cast<int>(ts.tv_nsec / 1000000);
    return t;
}

} // namespace os
