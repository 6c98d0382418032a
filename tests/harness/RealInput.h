#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

// Real input on the test display: the mouse and the keyboard of the X server that Wine shows its
// windows on, driven by xdotool on the host, so that the platform routes every event itself (the
// window under the pointer or the one holding the mouse, the focused window, activation and modal
// loops). A posted message skips those rules. The runner (scripts/wine-run) serves the requests
// through the folder C:\run\xinput; each call returns once xdotool has sent its events, which the
// target then handles in its own message loop. While a call waits, Pump runs (a program whose own
// windows take the input pumps their messages there). Points are screen coordinates.
namespace driver {

// Whether the runner serves real input to this program.
bool RealInputAvailable();
// One xdotool call with its arguments; what it printed. Raises when it fails or no answer comes in
// time.
std::string XDoTool(const std::vector<std::string>& Args, const std::function<void()>& Pump = {});

void RealMouseMove(POINT Screen, const std::function<void()>& Pump = {});
// Button 1 is the left, 2 the middle, 3 the right one.
void RealMouseDown(int Button, const std::function<void()>& Pump = {});
void RealMouseUp(int Button, const std::function<void()>& Pump = {});
// Moves to the point, then presses and releases the button there.
void RealClick(POINT Screen, int Button = 1, const std::function<void()>& Pump = {});
void RealDoubleClick(POINT Screen, int Button = 1, const std::function<void()>& Pump = {});
// The display sends the keyboard to the top-level window from now on, as a window manager does for
// the window the platform activated: none runs on the test display, and Wine's own hand-over of the
// display's focus is lost for a window that is not on the screen yet when it is activated.
void GiveKeyboardTo(HWND Window, const std::function<void()>& Pump = {});
// Keys by their X names, with modifiers joined by "+": "Tab", "shift+Tab", "Down", "Return".
void RealKey(const std::string& Keys, const std::function<void()>& Pump = {});
// Characters typed one by one (ASCII: the keyboard of the display).
void RealType(const std::string& Text, const std::function<void()>& Pump = {});

} // namespace driver
