#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "ui/Application.h"

// Runs an action from the message loop a moment later (a one-shot thread timer), so a test can act
// inside a modal loop it starts.
void Later(std::function<void()> action);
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
// Clears Application's terminated state between tests.
void ResetApplication();
