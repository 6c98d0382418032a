#include "UiWait.h"

#include "support/WaitFactor.h"
#include "ui/Application.h"

bool QueueIdle() {
    return HIWORD(GetQueueStatus(QS_INPUT | QS_POSTMESSAGE | QS_PAINT | QS_SENDMESSAGE)) == 0;
}

bool WaitFor(const std::function<bool()>& pred, int seconds) {
    const ULONGLONG deadline = GetTickCount64() + 1000ull * static_cast<ULONGLONG>(seconds * WaitFactor());
    while (!pred()) {
        if (GetTickCount64() >= deadline) return pred();
        Application.ProcessMessages();
        Sleep(1);
    }
    return true;
}

bool PumpUntilIdle() {
    const int needed = 5 * WaitFactor();
    int quiet = 0;
    return WaitFor([&] {
        quiet = QueueIdle() ? quiet + 1 : 0;
        return quiet >= needed;
    });
}

bool HasFocus(HWND window) {
    HWND focus = GetFocus();
    return focus && (focus == window || IsChild(window, focus));
}

bool WaitForFocus(HWND window) {
    return WaitFor([window] { return HasFocus(window); });
}

bool ShownWithFocus(HWND window) {
    return IsWindowVisible(window) && HasFocus(window);
}
