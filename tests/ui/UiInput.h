#pragma once

#include <windows.h>

#include <string>

// Input as the system routes it: keys and characters to the window that has the focus, the mouse to
// the window under the point (or the one holding the mouse), each posted and handled through the
// message loop; every helper returns once the thread is idle again.

// Characters as the keyboard gives them to the focused window.
void TypeToFocus(const std::string& text);
// A key pressed and released in the focused window.
void KeyToFocus(WORD vk);
// A letter pressed with Alt held, as the keyboard gives it to the focused window (the system
// character of the keyboard's layout).
void AltLetterToFocus(char c);
// A left click at a client point of a window.
void ClickAt(HWND hwnd, int x, int y);
// A left click in the middle of a window's client area.
void ClickInto(HWND hwnd);
// A double click there as the mouse makes it: down, up, the double-click message, up.
void DoubleClickAt(HWND hwnd, int x, int y);
// A right press at a client point and its release at a screen point.
void RightPressAndReleaseAt(HWND hwnd, int x, int y, POINT releaseOnScreen);
// The mouse moved to a client point of a window, no button held.
void MoveMouseTo(HWND hwnd, int x, int y);
// Real input on the test display (tests/harness/RealInput.h), for what the platform decides itself:
// focus by Tab, activation, the window holding the mouse, modal loops. This thread's messages are
// pumped while xdotool works and until the thread is idle after. Points are client points of a
// window; buttons are 1 (left), 2 (middle) and 3 (right); keys are X key names ("Tab", "shift+Tab", "Down").
void RealClickAt(HWND hwnd, int x, int y);
void RealDoubleClickAt(HWND hwnd, int x, int y, int button = 1);
// The mouse moved to the point and the button pressed (held) or released there.
void RealPressAt(HWND hwnd, int x, int y, int button = 1);
void RealReleaseAt(HWND hwnd, int x, int y, int button = 1);
// Keys go to the active window, as the platform routes them (the display is told to send them there).
void RealKey(const std::string& keys);
void RealType(const std::string& text);
// Holds (0x80) or releases (0) a key such as VK_CONTROL for the keys that follow.
void SetKeyState(int vk, BYTE state);
// Holds a key down, as the keyboard state says, while it lives; the state before it comes back after.
class KeyHeld {
public:
    explicit KeyHeld(int vk);
    ~KeyHeld();
    KeyHeld(const KeyHeld&) = delete;
    KeyHeld& operator=(const KeyHeld&) = delete;

private:
    BYTE saved_[256];
};
