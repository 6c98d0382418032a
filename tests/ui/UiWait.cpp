/*
 * Pumps this thread's messages until a condition holds or the stretched limit passes; the idle and
 * focus waits only supply conditions to WaitFor.
 */
#include "UiWait.h"

#include "support/Polling.h"
#include "ui/Application.h"

bool QueueIdle() {
    // The high word tells what is in the queue now, the low word only what was added since the
    // last look.
    return HIWORD(GetQueueStatus(QS_INPUT | QS_POSTMESSAGE | QS_PAINT | QS_SENDMESSAGE)) == 0;
}

bool WaitFor(const std::function<bool()>& pred, int seconds) {
    return PollUntil(pred, Stretched(std::chrono::seconds(seconds)), [] {
        Application.ProcessMessages();
        Sleep(1);
    });
}

bool PumpUntilIdle() {
    const int needed = 5 * WaitFactor();
    int quiet = 0;
    return WaitFor([&] {
        // One busy look starts the count again.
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
