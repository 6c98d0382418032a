#include "UiHelpers.h"

#include <map>

#include "os/Cp1251.h"
#include "os/win32/Wide.h"
#include "support/WaitFactor.h"

namespace {

std::map<UINT_PTR, std::function<void()>>& Actions() {
    static std::map<UINT_PTR, std::function<void()>> actions;
    return actions;
}

void CALLBACK Fire(HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    auto it = Actions().find(id);
    if (it == Actions().end()) return;
    auto action = std::move(it->second);
    Actions().erase(it);
    action();
}

BOOL CALLBACK CollectText(HWND h, LPARAM lp) {
    auto& s = *reinterpret_cast<std::string*>(lp);
    if (!s.empty()) s += "|";
    s += WindowText(h);
    return TRUE;
}

} // namespace

std::string WindowText(HWND h) {
    wchar_t buf[512] = {};
    GetWindowTextW(h, buf, 512);
    std::wstring w(buf);
    return os::Narrow(w);
}

void Later(std::function<void()> action) {
    UINT_PTR id = SetTimer(nullptr, 0, 1, Fire);
    Actions()[id] = std::move(action);
}

void LaterWhen(std::function<bool()> ready, std::function<void()> action) {
    Later([ready = std::move(ready), action = std::move(action)]() mutable {
        if (ready())
            action();
        else
            LaterWhen(std::move(ready), std::move(action));
    });
}

void DropLaterActions() {
    for (auto& [id, action] : Actions()) KillTimer(nullptr, id);
    Actions().clear();
}

std::string ChildTexts(HWND hwnd) {
    std::string all;
    EnumChildWindows(hwnd, CollectText, reinterpret_cast<LPARAM>(&all));
    return all;
}

HWND FindDialog(const std::string& caption) {
    return FindWindowW(L"#32770", os::Wide(caption).c_str());
}

bool WaitFor(const std::function<bool()>& pred) {
    for (int i = 0; i < 2000 * WaitFactor(); ++i) {
        if (pred()) return true;
        Application.ProcessMessages();
        Sleep(1);
    }
    return pred();
}

void ResetApplication() {
    Application.ProcessMessages();
    Application.ClearTerminated();
}

std::unique_ptr<TForm> ShowMainForm() {
    TForm* main = nullptr;
    Application.CreateForm(main);
    std::unique_ptr<TForm> owned(main);
    main->SetBounds(40, 30, 500, 400);
    main->Show();
    Application.ProcessMessages();
    return owned;
}

void Pump() {
    for (int i = 0; i < 10; ++i) Application.ProcessMessages();
}

void TypeToFocus(const std::string& text) {
    for (char c : text)
        PostMessageW(GetFocus(), WM_CHAR, Cp1251CharToUtf16(static_cast<unsigned char>(c)), 0);
    Pump();
}

void KeyToFocus(WORD vk) {
    PostMessageW(GetFocus(), WM_KEYDOWN, vk, 0);
    Pump();
}

void AltLetterToFocus(char c) {
    // Bit 29 of the key data: Alt is held.
    PostMessageW(GetFocus(), WM_SYSCHAR, Cp1251CharToUtf16(static_cast<unsigned char>(c)), 1 << 29);
    Pump();
}

namespace {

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

void ClickAt(HWND hwnd, int x, int y) {
    const POINT p = OnScreen(hwnd, x, y);
    PostMouse(WM_MOUSEMOVE, 0, p);
    PostMouse(WM_LBUTTONDOWN, MK_LBUTTON, p);
    PostMouse(WM_LBUTTONUP, 0, p);
    Pump();
}

void DoubleClickAt(HWND hwnd, int x, int y) {
    const POINT p = OnScreen(hwnd, x, y);
    PostMouse(WM_MOUSEMOVE, 0, p);
    PostMouse(WM_LBUTTONDOWN, MK_LBUTTON, p);
    Pump();
    PostMouse(WM_LBUTTONUP, 0, p);
    Pump();
    PostMouse(WM_LBUTTONDBLCLK, MK_LBUTTON, p);
    Pump();
    PostMouse(WM_LBUTTONUP, 0, p);
    Pump();
}

void RightPressAndReleaseAt(HWND hwnd, int x, int y, POINT releaseOnScreen) {
    const POINT p = OnScreen(hwnd, x, y);
    PostMouse(WM_MOUSEMOVE, 0, p);
    PostMouse(WM_RBUTTONDOWN, MK_RBUTTON, p);
    // The press is handled before the release is routed, as the mouse is held between them.
    Pump();
    PostMouse(WM_RBUTTONUP, 0, releaseOnScreen);
    Pump();
}

void SetKeyState(int vk, BYTE state) {
    BYTE keys[256];
    GetKeyboardState(keys);
    keys[vk] = state;
    SetKeyboardState(keys);
}

namespace {

// Calls visit(colour) for the pixels of r until it returns false.
void VisitPixels(HWND hwnd, const RECT& r, const std::function<bool(COLORREF)>& visit) {
    HDC dc = GetDC(hwnd);
    bool more = true;
    for (int y = r.top; y < r.bottom && more; ++y)
        for (int x = r.left; x < r.right && more; ++x) more = visit(GetPixel(dc, x, y));
    ReleaseDC(hwnd, dc);
}

} // namespace

COLORREF WindowPixel(HWND hwnd, int x, int y) {
    COLORREF c = 0;
    VisitPixels(hwnd, RECT{x, y, x + 1, y + 1}, [&](COLORREF p) {
        c = p;
        return false;
    });
    return c;
}

int CountWindowPixels(HWND hwnd, const RECT& r, COLORREF colour) {
    int n = 0;
    VisitPixels(hwnd, r, [&](COLORREF p) {
        n += p == colour ? 1 : 0;
        return true;
    });
    return n;
}

bool WindowHasInk(HWND hwnd, const RECT& r) {
    bool ink = false;
    VisitPixels(hwnd, r, [&](COLORREF p) {
        ink = GetRValue(p) < 80;
        return !ink;
    });
    return ink;
}

KeyHeld::KeyHeld(int vk) {
    GetKeyboardState(saved_);
    SetKeyState(vk, 0x80);
}

KeyHeld::~KeyHeld() {
    SetKeyboardState(saved_);
}
