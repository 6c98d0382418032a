#pragma once

#include <windows.h>

#include <string>

#include "Image.h"

// The screen area of a window once this thread is idle and its painting has reached the display;
// without the caret.
driver::Image Picture(HWND window);
// That picture saved into the out folder under the file name given.
void SaveShot(HWND window, const std::string& fileName);
