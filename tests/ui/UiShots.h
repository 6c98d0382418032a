#pragma once

#include <windows.h>

#include <string>

#include "Image.h"

// The screen area of a window once this thread is idle: its painting is done.
driver::Image Picture(HWND window);
// That picture saved into the out folder under the file name given.
void SaveShot(HWND window, const std::string& fileName);
