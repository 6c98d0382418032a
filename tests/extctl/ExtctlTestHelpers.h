#pragma once

#include <windows.h>

#include <string>

// What the tests of the date, folder and list controls share.

// Lets the windows finish painting.
void Settle();
// A picture of the screen area of a window (and of what lies over it) into the out folder.
void SaveShot(HWND Window, const std::string& Name);
void SendKey(HWND Window, WPARAM Key);
void SendChars(HWND Window, const std::string& Text);
