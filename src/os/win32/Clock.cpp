/*
 * Copies one GetLocalTime reading into LocalTime; its years and months need no offset.
 */
#include "os/Clock.h"

#include <windows.h>

namespace os {

LocalTime LocalNow() {
    SYSTEMTIME st;
    ::GetLocalTime(&st);
    LocalTime t;
    t.Year = st.wYear;
    t.Month = st.wMonth;
    t.Day = st.wDay;
    t.Hour = st.wHour;
    t.Minute = st.wMinute;
    t.Second = st.wSecond;
    t.Millisecond = st.wMilliseconds;
    return t;
}

} // namespace os
