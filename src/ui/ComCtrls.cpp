/*
 * Wraps three common controls: the progress bar, the up-down and the date-time picker. Each keeps
 * its settings in fields, so they can be set before a window exists, and InitWindow sends them to
 * each new window. The user can change the up-down and the picker directly, so their getters read
 * the window first and refresh the field. The picker's value is a day count with the time as its
 * fraction, converted to and from SYSTEMTIME by the two helper functions.
 */
#include "ui/ComCtrls.h"

#include <commctrl.h>

#include <algorithm>
#include <cmath>

#include "os/win32/Wide.h"

TProgressBar::TProgressBar(TComponent* AOwner) : TWinControl(AOwner) {
    SetBounds(0, 0, 150, 16);
}

void TProgressBar::CreateParams(TCreateParams& p) {
    TWinControl::CreateParams(p);
    p.WinClassName = PROGRESS_CLASSW;
}

void TProgressBar::InitWindow() {
    TWinControl::InitWindow();
    // The range goes first because the control cuts a position to its current range: with the
    // default 0 to 100, a position of 300 would end up as 100.
    SendMessageW(Handle(), PBM_SETRANGE32, static_cast<WPARAM>(min_), max_);
    SendMessageW(Handle(), PBM_SETPOS, static_cast<WPARAM>(position_), 0);
}

void TProgressBar::SetRange(int AMin, int AMax) {
    min_ = AMin;
    max_ = AMax;
    if (HandleAllocated()) SendMessageW(Handle(), PBM_SETRANGE32, static_cast<WPARAM>(min_), max_);
    // Brings the old position into the new range: 80 becomes 50 when the range shrinks to 0 to 50.
    SetPosition(position_);
}

void TProgressBar::SetPosition(int v) {
    // std::clamp needs its lower bound first, while min_ may be above max_: for a range of 100 to
    // 0, a value of 150 gives 100.
    position_ = std::clamp(v, std::min(min_, max_), std::max(min_, max_));
    if (HandleAllocated()) SendMessageW(Handle(), PBM_SETPOS, static_cast<WPARAM>(position_), 0);
}

TUpDown::TUpDown(TComponent* AOwner) : TWinControl(AOwner) {
    SetBounds(0, 0, 17, 21);
}

void TUpDown::CreateParams(TCreateParams& p) {
    TWinControl::CreateParams(p);
    p.WinClassName = UPDOWN_CLASSW;
    p.Style |= UDS_SETBUDDYINT | UDS_ARROWKEYS | UDS_NOTHOUSANDS;
    if (Wrap) p.Style |= UDS_WRAP;
    if (Orientation == udHorizontal) p.Style |= UDS_HORZ;
    // Attaches the arrows to the associate's right edge; without an associate they stay where
    // SetBounds put them.
    if (associate_) p.Style |= UDS_ALIGNRIGHT;
}

void TUpDown::InitWindow() {
    TWinControl::InitWindow();
    SendMessageW(Handle(), UDM_SETRANGE32, static_cast<WPARAM>(min_), max_);
    if (associate_) SendMessageW(Handle(), UDM_SETBUDDY, reinterpret_cast<WPARAM>(associate_->Handle()), 0);
    // Sent last: the range must already hold the value, and with UDS_SETBUDDYINT the number is
    // written into the buddy, which has to be known by then.
    SendMessageW(Handle(), UDM_SETPOS32, 0, position_);
}

void TUpDown::SetRange(int AMin, int AMax) {
    min_ = AMin;
    max_ = AMax;
    if (HandleAllocated()) SendMessageW(Handle(), UDM_SETRANGE32, static_cast<WPARAM>(min_), max_);
    SetPosition(position_);
}

int TUpDown::Position() {
    if (HandleAllocated()) position_ = static_cast<int>(SendMessageW(Handle(), UDM_GETPOS32, 0, 0));
    return position_;
}

void TUpDown::SetPosition(int v) {
    position_ = std::clamp(v, std::min(min_, max_), std::max(min_, max_));
    if (HandleAllocated()) SendMessageW(Handle(), UDM_SETPOS32, 0, position_);
}

void TUpDown::SetAssociate(TWinControl* v) {
    associate_ = v;
    // Both the alignment style and the buddy are set only while a window is being made.
    RecreateWnd();
}

void TUpDown::Notification(TComponent* AComponent) {
    // Drops the pointer so that a later CreateParams or InitWindow does not use it.
    if (AComponent == associate_) associate_ = nullptr;
    TWinControl::Notification(AComponent);
}

void TUpDown::Dispatch(TMessage& m) {
    if (m.Msg == CN_BASE + WM_NOTIFY) {
        auto* hdr = reinterpret_cast<NMHDR*>(m.LParam);
        if (hdr->code == UDN_DELTAPOS) {
            auto* d = reinterpret_cast<NMUPDOWN*>(m.LParam);
            // UDN_DELTAPOS comes before the position changes, so the step can still be scaled: a
            // delta of -1 with Increment 5 moves by -5. A result of 1 stops the change.
            d->iDelta *= Increment;
            bool allow = true;
            if (OnChanging) OnChanging(this, allow);
            m.Result = allow ? 0 : 1;
        }
        return;
    }
    if (m.Msg == CN_BASE + WM_VSCROLL || m.Msg == CN_BASE + WM_HSCROLL) {
        if (LOWORD(m.WParam) == SB_THUMBPOSITION) {
            // Position() overwrites position_, so the old value is saved first. Going from 3 to 4
            // reports btNext; an unchanged position reports nothing.
            int old = position_;
            int now = Position();
            if (OnClick && now != old) OnClick(this, now > old ? btNext : btPrev);
        }
        return;
    }
    TWinControl::Dispatch(m);
}

namespace {

// Day 0 is 30.12.1899, as in the system's OLE dates.
SYSTEMTIME ToSystemTime(double v) {
    SYSTEMTIME st{};
    double days = std::floor(v);
    double msOfDay = std::round((v - days) * 86400000.0);
    // A fraction just below 1 can round up to a full day, which would give hour 24; it is carried
    // to the next day instead.
    if (msOfDay >= 86400000.0) {
        days += 1;
        msOfDay = 0;
    }
    // Civil date from a day count (days from 1970-01-01 = days - 25569).
    long long z = static_cast<long long>(days) - 25569 + 719468;
    // z counts days from 1 March of year 0, and an era is 400 years or 146097 days. The offset for
    // negative z makes the division round down.
    long long era = (z >= 0 ? z : z - 146096) / 146097;
    long long doe = z - era * 146097;
    // Takes the leap days out before dividing by 365. For v = 25569, z is 719468, era 4, doe
    // 135080 and yoe 369.
    long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    long long y = yoe + era * 400;
    long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months count from March, so the leap day falls at the year's end. Continuing the example,
    // doy 306 gives mp 10, which is January, and day 1.
    long long mp = (5 * doy + 2) / 153;
    long long d = doy - (153 * mp + 2) / 5 + 1;
    long long mo = mp < 10 ? mp + 3 : mp - 9;
    // January and February belong to the next calendar year: 1969 becomes 1970.
    st.wYear = static_cast<WORD>(y + (mo <= 2));
    st.wMonth = static_cast<WORD>(mo);
    st.wDay = static_cast<WORD>(d);
    auto ms = static_cast<long long>(msOfDay);
    st.wHour = static_cast<WORD>(ms / 3600000);
    st.wMinute = static_cast<WORD>(ms / 60000 % 60);
    st.wSecond = static_cast<WORD>(ms / 1000 % 60);
    st.wMilliseconds = static_cast<WORD>(ms % 1000);
    return st;
}

double FromSystemTime(const SYSTEMTIME& st) {
    // The same March-based count in reverse: 1 January 1970 at noon gives year 1969, mp 10, doy
    // 306 and finally 25569.5.
    long long y = st.wYear - (st.wMonth <= 2);
    long long era = (y >= 0 ? y : y - 399) / 400;
    long long yoe = y - era * 400;
    long long mp = st.wMonth > 2 ? st.wMonth - 3 : st.wMonth + 9;
    long long doy = (153 * mp + 2) / 5 + st.wDay - 1;
    long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    long long days = era * 146097 + doe - 719468 + 25569;
    double frac =
        (st.wHour * 3600000.0 + st.wMinute * 60000.0 + st.wSecond * 1000.0 + st.wMilliseconds) / 86400000.0;
    return static_cast<double>(days) + frac;
}

} // namespace

TDateTimePicker::TDateTimePicker(TComponent* AOwner) : TWinControl(AOwner) {
    SetBounds(0, 0, 186, 21);
    TabStop = true;
    SetColor(clWindow);
}

void TDateTimePicker::CreateParams(TCreateParams& p) {
    TWinControl::CreateParams(p);
    p.WinClassName = DATETIMEPICK_CLASSW;
    if (kind_ == dtkTime) p.Style |= DTS_TIMEFORMAT;
}

void TDateTimePicker::InitWindow() {
    TWinControl::InitWindow();
    SYSTEMTIME st = ToSystemTime(value_);
    SendMessageW(Handle(), DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&st));
    if (!format_.empty()) {
        const std::wstring w = os::Wide(format_);
        SendMessageW(Handle(), DTM_SETFORMATW, 0, reinterpret_cast<LPARAM>(w.c_str()));
    }
}

void TDateTimePicker::SetKind(TDateTimeKind v) {
    if (kind_ == v) return;
    kind_ = v;
    RecreateWnd();
}

double TDateTimePicker::DateTime() {
    if (HandleAllocated()) {
        SYSTEMTIME st{};
        // For any other answer, such as no date chosen, the last known value stays.
        if (SendMessageW(Handle(), DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&st)) == GDT_VALID)
            value_ = FromSystemTime(st);
    }
    return value_;
}

void TDateTimePicker::SetDateTime(double v) {
    value_ = v;
    if (!HandleAllocated()) return;
    SYSTEMTIME st = ToSystemTime(v);
    SendMessageW(Handle(), DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&st));
}

void TDateTimePicker::SetFormat(const std::string& v) {
    format_ = v;
    if (!HandleAllocated()) return;
    const std::wstring w = os::Wide(v);
    // A null pointer brings back the control's default format, which an empty string would not
    // say.
    SendMessageW(Handle(), DTM_SETFORMATW, 0, v.empty() ? 0 : reinterpret_cast<LPARAM>(w.c_str()));
}

void TDateTimePicker::Dispatch(TMessage& m) {
    if (m.Msg == CN_BASE + WM_NOTIFY) {
        if (reinterpret_cast<NMHDR*>(m.LParam)->code == DTN_DATETIMECHANGE) {
            // Called to refresh value_, so that the user's choice survives a RecreateWnd even if
            // nobody reads it.
            DateTime();
            if (OnChange) OnChange(this);
        }
        return;
    }
    TWinControl::Dispatch(m);
}
