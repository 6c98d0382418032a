#pragma once

#include <windows.h>

// Windows of ours that take the activation for a while (the wait and status windows) give it back
// before they go, to the window that was active before the first of them opened, with the window
// that had the keyboard in it: the system would hand the activation to the application's hidden
// window, and the keys typed next would be lost. They may overlap, in any order, so they share one
// record: the first to open notes the windows, the last to close gives the activation back.

// A window of ours is about to take the activation: the first notes the active window of this
// thread and its focused window.
void HoldActivation();
// Holder, which took the activation by HoldActivation, is about to go. The last of them gives the
// activation to the window noted, and the keyboard to its focused window, when the activation is
// still with a holder (or with no window of ours) and both are still there to take them.
void ReleaseActivation(HWND Holder);
