#pragma once

// The wall clock in the machine's local time zone.
namespace os {

struct LocalTime {
    int Year = 0;
    int Month = 0; // 1-12
    int Day = 0;   // 1-31
    int Hour = 0;
    int Minute = 0;
    int Second = 0;
    int Millisecond = 0;
};

LocalTime LocalNow();

} // namespace os
