#pragma once

#include <windows.h>

#include <functional>
#include <string>

// Waiting for a state of this thread's windows, never for a fixed time. Every wait pumps the message
// loop and ends at a limit that ZOL_WAIT_FACTOR stretches for the emulated runs.

// Pumps messages until pred() holds; false when the limit passed first (seconds on a quiet machine,
// stretched by ZOL_WAIT_FACTOR): longer only for what another process does.
bool WaitFor(const std::function<bool()>& pred, int seconds = 5);
// Pumps messages until the thread has nothing left to do: no input, posted or sent message and no
// window to paint, on several looks in a row (Wine's display driver delivers focus and exposure a
// moment after the call that caused them). Timers do not count: a caret blinks for ever. For an
// action whose effect has no state of its own to wait for, and before a picture.
bool PumpUntilIdle();
// Whether the thread has nothing to handle at this moment (see PumpUntilIdle), looked at without
// pumping: for a callback that runs inside another loop, such as a menu's.
bool QueueIdle();
// Whether the window or one of its children has the keyboard focus.
bool HasFocus(HWND window);
// Pumps until the window or a child of it has the focus; false when the limit passed first.
bool WaitForFocus(HWND window);
// Whether a top-level window is on the screen with the focus in it, as a user meets a window that
// has opened. A form's Visible() holds from the start of its showing, while its show handler may
// still let messages through before the window appears.
bool ShownWithFocus(HWND window);
