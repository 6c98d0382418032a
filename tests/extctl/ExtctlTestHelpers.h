#pragma once

#include <windows.h>

#include <string>

// What the tests of the date, folder and list controls share.

// Lets the windows finish painting.
void Settle();
// A picture of the screen area of a window (and of what lies over it) into the out folder.
void SaveShot(HWND Window, const std::string& Name);
// A left click at a client point, sent the way the system delivers it.
void SendClick(HWND Window, int X, int Y);
void SendDoubleClick(HWND Window, int X, int Y);
void SendKey(HWND Window, WPARAM Key);
void SendChars(HWND Window, const std::string& Text);
