#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>

#include "UiInput.h"
#include "UiShots.h"
#include "UiWait.h"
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
// The popup menu on the screen, or null: a timer that works a menu from inside its loop acts once
// this is there, whenever the loop started.
HWND OpenMenu();
// A pixel of a window's client area as the screen shows it.
COLORREF WindowPixel(HWND hwnd, int x, int y);
// How many pixels of a client rectangle have the colour.
int CountWindowPixels(HWND hwnd, const RECT& r, COLORREF colour);
// Whether some pixel of a client rectangle is dark, as the strokes of a caption are.
bool WindowHasInk(HWND hwnd, const RECT& r);
// Clears Application's terminated state between tests.
void ResetApplication();
// The application's main form at (40, 30), 500 by 400, shown; the caller owns it.
std::unique_ptr<TForm> ShowMainForm();
