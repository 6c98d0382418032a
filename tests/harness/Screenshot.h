#pragma once

#include "Image.h"
#include "Window.h"

namespace driver {

// The whole screen as the display shows it, once it has settled (at most a few seconds).
Image CaptureScreen();
// The whole screen at this moment, settled or not: for a window that shows only briefly.
Image CaptureScreenNow();

// The screen area of a window: what a user sees of it, so windows above it show too. Under Xvfb
// without a window manager nothing covers the window under test unless the program places it so.
Image CaptureWindow(const Window& window);

} // namespace driver
