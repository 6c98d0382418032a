/*
 * Drives windows by messages sent straight to a handle, whatever has the focus, and pumps the
 * queue before a capture.
 */
#include "ExtctlTestHelpers.h"

#include "Png.h"
#include "Screenshot.h"
#include "Window.h"
#include "ui/Application.h"

void Settle() {
    for (int i = 0; i < 20; ++i) {
        Application.ProcessMessages();
        Sleep(10);
    }
}

void SaveShot(HWND Window, const std::string& Name) {
    Settle();
    driver::SavePng(driver::CaptureWindow(driver::Window(Window)), driver::OutFolder() + "\\" + Name);
}

void SendKey(HWND Window, WPARAM Key) {
    SendMessageW(Window, WM_KEYDOWN, Key, 0);
    SendMessageW(Window, WM_KEYUP, Key, 0);
}

void SendChars(HWND Window, const std::string& Text) {
    // Without the cast a signed char such as 0xE9 would sign-extend into a huge WPARAM.
    for (char c : Text) SendMessageW(Window, WM_CHAR, static_cast<unsigned char>(c), 0);
}
