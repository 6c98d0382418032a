#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>

#include "ui/Application.h"
#include "ui/Form.h"

// Runs an action from the message loop a moment later (a one-shot thread timer), so a test can act
// inside a modal loop it starts.
void Later(std::function<void()> action);
// Runs an action from the message loop once ready() holds, looking again a moment later while it
// does not: for a window that a helper's own pumping opens only after the first look.
void LaterWhen(std::function<bool()> ready, std::function<void()> action);
// Forgets the actions that have not run yet (a test's leftovers must not reach the next one).
void DropLaterActions();
// The text a window shows, as cp1251.
std::string WindowText(HWND hwnd);
// The texts of a window's children, joined by "|".
std::string ChildTexts(HWND hwnd);
// The top-level dialog of this thread with this caption, or null.
HWND FindDialog(const std::string& caption);
// Pumps messages until pred() holds or a generous limit passes.
bool WaitFor(const std::function<bool()>& pred);
// Lets the message loop run a few rounds, so that posted input and the painting it causes are done.
void Pump();
// Characters as the keyboard gives them to the focused window, then Pump.
void TypeToFocus(const std::string& text);
// A key pressed in the focused window, then Pump.
void KeyToFocus(WORD vk);
// A letter pressed with Alt held, as the keyboard gives it to the focused window (the system
// character of the keyboard's layout), then Pump.
void AltLetterToFocus(char c);
// A left click at a client point of a window, posted to the window the system gives it to (the one
// under the point, such as a combo box's edit), then Pump.
void ClickAt(HWND hwnd, int x, int y);
// A double click there as the mouse makes it: down, up, the double-click message, up; then Pump.
void DoubleClickAt(HWND hwnd, int x, int y);
// A right press at a client point and its release at a screen point, each posted where the system
// delivers it (the release to the window holding the mouse, if any); then Pump.
void RightPressAndReleaseAt(HWND hwnd, int x, int y, POINT releaseOnScreen);
// Holds (0x80) or releases (0) a key such as VK_CONTROL for the keys that follow.
void SetKeyState(int vk, BYTE state);
// A pixel of a window's client area as the screen shows it.
COLORREF WindowPixel(HWND hwnd, int x, int y);
// How many pixels of a client rectangle have the colour.
int CountWindowPixels(HWND hwnd, const RECT& r, COLORREF colour);
// Whether some pixel of a client rectangle is dark, as the strokes of a caption are.
bool WindowHasInk(HWND hwnd, const RECT& r);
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
// Clears Application's terminated state between tests.
void ResetApplication();
// The application's main form at (40, 30), 500 by 400, shown; the caller owns it.
std::unique_ptr<TForm> ShowMainForm();
