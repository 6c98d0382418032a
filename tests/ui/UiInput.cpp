#include "UiInput.h"

#include "RealInput.h"
#include "UiWait.h"
#include "os/Cp1251.h"
#include "ui/Application.h"

namespace {

// The key data of one press and of its release (bits 30 and 31: the key was down, is going up).
constexpr LPARAM kPress = 1;
constexpr LPARAM kRelease = static_cast<LPARAM>(0xC0000001u);

// The key's scan code, in bits 16 to 23 of its key data.
LPARAM ScanCode(WORD vk) {
    return static_cast<LPARAM>(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC)) << 16;
}

// The window that gets a mouse message at a screen point: the one holding the mouse, else the
// deepest one under the point.
HWND MouseTarget(POINT screen) {
    if (HWND captured = GetCapture()) return captured;
    return WindowFromPoint(screen);
}

void PostMouse(UINT msg, WPARAM keys, POINT screen) {
    HWND target = MouseTarget(screen);
    POINT p = screen;
    ScreenToClient(target, &p);
    PostMessageW(target, msg, keys, MAKELPARAM(p.x, p.y));
}

POINT OnScreen(HWND hwnd, int x, int y) {
    POINT p{x, y};
    ClientToScreen(hwnd, &p);
    return p;
}

} // namespace

void TypeToFocus(const std::string& text) {
    for (char c : text)
        PostMessageW(GetFocus(), WM_CHAR, Cp1251CharToUtf16(static_cast<unsigned char>(c)), kPress);
    PumpUntilIdle();
}

void KeyToFocus(WORD vk) {
    PostMessageW(GetFocus(), WM_KEYDOWN, vk, ScanCode(vk) | kPress);
    PumpUntilIdle();
    PostMessageW(GetFocus(), WM_KEYUP, vk, ScanCode(vk) | kRelease);
    PumpUntilIdle();
}

void AltLetterToFocus(char c) {
    // Bit 29 of the key data: Alt is held.
    PostMessageW(GetFocus(), WM_SYSCHAR, Cp1251CharToUtf16(static_cast<unsigned char>(c)), kPress | 1 << 29);
    PumpUntilIdle();
}

void ClickAt(HWND hwnd, int x, int y) {
    const POINT p = OnScreen(hwnd, x, y);
    PostMouse(WM_MOUSEMOVE, 0, p);
    PostMouse(WM_LBUTTONDOWN, MK_LBUTTON, p);
    PostMouse(WM_LBUTTONUP, 0, p);
    PumpUntilIdle();
}

void ClickInto(HWND hwnd) {
    RECT r;
    GetClientRect(hwnd, &r);
    ClickAt(hwnd, r.right / 2, r.bottom / 2);
}

void DoubleClickAt(HWND hwnd, int x, int y) {
    const POINT p = OnScreen(hwnd, x, y);
    PostMouse(WM_MOUSEMOVE, 0, p);
    PostMouse(WM_LBUTTONDOWN, MK_LBUTTON, p);
    PumpUntilIdle();
    PostMouse(WM_LBUTTONUP, 0, p);
    PumpUntilIdle();
    PostMouse(WM_LBUTTONDBLCLK, MK_LBUTTON, p);
    PumpUntilIdle();
    PostMouse(WM_LBUTTONUP, 0, p);
    PumpUntilIdle();
}

void RightPressAndReleaseAt(HWND hwnd, int x, int y, POINT releaseOnScreen) {
    const POINT p = OnScreen(hwnd, x, y);
    PostMouse(WM_MOUSEMOVE, 0, p);
    PostMouse(WM_RBUTTONDOWN, MK_RBUTTON, p);
    // The press is handled before the release is routed, as the mouse is held between them.
    PumpUntilIdle();
    PostMouse(WM_RBUTTONUP, 0, releaseOnScreen);
    PumpUntilIdle();
}

void MoveMouseTo(HWND hwnd, int x, int y) {
    PostMouse(WM_MOUSEMOVE, 0, OnScreen(hwnd, x, y));
    PumpUntilIdle();
}

namespace {

void PumpMessages() {
    Application.ProcessMessages();
}

} // namespace

void RealClickAt(HWND hwnd, int x, int y) {
    driver::RealClick(OnScreen(hwnd, x, y), 1, PumpMessages);
    PumpUntilIdle();
}

void RealDoubleClickAt(HWND hwnd, int x, int y, int button) {
    driver::RealDoubleClick(OnScreen(hwnd, x, y), button, PumpMessages);
    PumpUntilIdle();
}

void RealPressAt(HWND hwnd, int x, int y, int button) {
    driver::RealMouseMove(OnScreen(hwnd, x, y), PumpMessages);
    PumpUntilIdle();
    driver::RealMouseDown(button, PumpMessages);
    PumpUntilIdle();
}

void RealReleaseAt(HWND hwnd, int x, int y, int button) {
    driver::RealMouseMove(OnScreen(hwnd, x, y), PumpMessages);
    PumpUntilIdle();
    driver::RealMouseUp(button, PumpMessages);
    PumpUntilIdle();
}

void RealKey(const std::string& keys) {
    driver::GiveKeyboardTo(GetActiveWindow(), PumpMessages);
    driver::RealKey(keys, PumpMessages);
    PumpUntilIdle();
}

void RealType(const std::string& text) {
    driver::GiveKeyboardTo(GetActiveWindow(), PumpMessages);
    driver::RealType(text, PumpMessages);
    PumpUntilIdle();
}

void SetKeyState(int vk, BYTE state) {
    BYTE keys[256];
    GetKeyboardState(keys);
    keys[vk] = state;
    SetKeyboardState(keys);
}

KeyHeld::KeyHeld(int vk) {
    GetKeyboardState(saved_);
    SetKeyState(vk, 0x80);
}

KeyHeld::~KeyHeld() {
    SetKeyboardState(saved_);
}
