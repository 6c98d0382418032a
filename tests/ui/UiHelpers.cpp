/*
 * Lets GUI tests act from inside a running message loop, and reads back what windows show as text
 * or pixels. Later keeps each action in one map under its timer's id; Fire takes it out and runs
 * it when the loop dispatches the timer, and DropLaterActions kills the timers still waiting. The
 * map has no lock and thread timers fire on the thread that set them, so these calls belong on one
 * thread. The pixel queries share one scan, which their callback can end early.
 */
#include "UiHelpers.h"

#include <map>

#include "os/Cp1251.h"
#include "os/win32/Wide.h"

namespace {

std::map<UINT_PTR, std::function<void()>>& Actions() {
    static std::map<UINT_PTR, std::function<void()>> actions;
    return actions;
}

void CALLBACK Fire(HWND, UINT, UINT_PTR id, DWORD) {
    // A thread timer repeats until it is killed, and the action may pump messages itself, so the
    // timer is stopped before anything else.
    KillTimer(nullptr, id);
    auto it = Actions().find(id);
    if (it == Actions().end()) return;
    // The entry leaves the map before the action runs, because the action may call Later or
    // DropLaterActions and change the map.
    auto action = std::move(it->second);
    Actions().erase(it);
    action();
}

BOOL CALLBACK CollectText(HWND h, LPARAM lp) {
    auto& s = *reinterpret_cast<std::string*>(lp);
    // Empty texts before the first non-empty one leave no separator; later ones do, so "a", "" and
    // "b" give "a||b".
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
    // Without a window SetTimer ignores the id passed in and returns a fresh one, which becomes
    // the key.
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

HWND OpenMenu() {
    HWND menu = FindWindowW(L"#32768", nullptr);
    return menu && IsWindowVisible(menu) ? menu : nullptr;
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
    PumpUntilIdle();
    return owned;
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
        // Only the red channel is judged, and the scan stops at the first value below 80.
        ink = GetRValue(p) < 80;
        return !ink;
    });
    return ink;
}
