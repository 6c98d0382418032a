#pragma once

#include <cstdint>
#include <string>

class TFWait;

// A guard of the wait window: WaitBegin on it shows the window (or, nested, changes its text) and
// its end restores the text it replaced, or, for the guard that opened the window, closes it.
struct TNZWait {
    TNZWait() = default;
    ~TNZWait();
    TNZWait(const TNZWait&) = delete;
    TNZWait& operator=(const TNZWait&) = delete;

    // 1 when this guard opened the window.
    uint8_t Outermost = 0;
    // The text shown before this guard changed it.
    std::string SavedText;
};

// Shows the wait window with the status text MsgNo (none for 0) followed by Text, with the hourglass
// cursor; a nested call changes the text only when UpdateText. False while waiting is suppressed.
bool WaitBegin(TNZWait& Guard, int MsgNo, bool UpdateText, const std::string& Text);
// Ends the guard's wait: the cursor back, the replaced text back or, for the outermost guard, the
// window closed.
void WaitEnd(TNZWait& Guard);
// While suppressed the wait functions do nothing, but for the end of the guard that opened the window.
void WaitSuppress();
void WaitAllow();

// The window while it is shown, else null.
extern TFWait* FWait;
// The screen cursor to restore.
extern int16_t WaitSavedCursor;
extern bool WaitSuppressed;
