#pragma once

#include <windows.h>

// The window that was active before a window of ours took the activation for a while (the wait
// and status windows), with the window that had the keyboard in it. Given back before that window
// goes: the system would hand the activation to the application's hidden window, and the keys typed
// next would be lost.
class TSavedActivation {
public:
    // Notes the active window of this thread and its focused window.
    void Save();
    // When the activation is still with Holder (or with no window of ours), the window noted gets it
    // back, and the keyboard goes to its focused window, if both are still there to take them.
    void Restore(HWND Holder);

private:
    HWND active_ = nullptr;
    HWND focus_ = nullptr;
};
